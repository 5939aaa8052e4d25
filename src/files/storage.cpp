/*
 * Keeps the current storage in one pointer that is never null, so CurrentStorage needs no check.
 */
#include "files/storage.h"

namespace {
Storage diskStorage;
Storage* storage = &diskStorage;
}  // namespace

void UseStorage(Storage* s) { storage = s ? s : &diskStorage; }

Storage& CurrentStorage() { return *storage; }
