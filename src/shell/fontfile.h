// Reading the bitmap font's file, MYFONT.DAT, at start-up.
#pragma once

#include <string_view>

// Reads the font or ends the program with its console message and exit code 0.
// The current folder is looked in first, then the installation's font folder.
void LoadBitmapFont();

// The folder of an installed copy's font (UTF-8, without a trailing separator), looked
// in when the current folder holds none; empty for none. The name is copied.
void SetInstalledFontFolder(std::string_view folder);
