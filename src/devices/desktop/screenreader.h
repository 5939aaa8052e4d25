// Whether the desktop says that a screen reader is running, so that speech can come on
// by itself: GNOME's screen-reader setting on Linux, SPI_GETSCREENREADER on Windows.
#pragma once

bool ScreenReaderRunning();

#ifndef _WIN32
// GNOME's setting as `gsettings` (the command given) reports it. No command, a
// schema it does not know, or no answer within a second: false.
bool GnomeScreenReaderEnabled(const char* gsettings);
#endif
