/*
 * Maps an error by name first, then by range; 0 comes out as kAccessDenied too, so call only after
 * a failure.
 */
#include "files/ioerror.h"

namespace ioerror {

std::int16_t FromHost(int hostError) {
  if (const std::int16_t named = NamedHostError(hostError)) return named;
  return static_cast<std::int16_t>(hostError > 0 && hostError < 100 ? hostError : kAccessDenied);
}

std::int16_t FromHostWrite(int hostError) {
  const std::int16_t error = FromHost(hostError);
  return error == kReadFault ? kWriteFault : error;
}

}  // namespace ioerror
