// The browser device: the canvas, keydown events, clicks and taps, WebAudio tones and
// a folder kept in IndexedDB. The game is built with ASYNCIFY, so every wait of the
// platform layer sleeps here and gives the browser its turn.
#pragma once

#include "files/storage.h"
#include "platform/device.h"

// The device the web program runs on, alive for the whole program.
Device* WebDeviceInstance();
// The storage of the folder kept in IndexedDB, alive for the whole program.
Storage* WebStorageInstance();

// Mounts the folder kept in IndexedDB as the current folder, with the font beside
// the stored table; returns once storage has been read.
void MountWebStorage();

// Whether the page was opened to keep the class log (?naplo, outside a learning platform).
bool PageKeepsClassLog();
