// The bitmap font's loader: the file is looked for in the current folder, then in the
// installation's, and read whole before the font takes it.
#include "shell/fontfile.h"

#include <cstring>
#include <string>

#include "files/ioerror.h"
#include "files/nametext.h"
#include "gfx/text/bitmapfont.h"
#include "platform/platform.h"

namespace {

using ioerror::kFileNotFound;
using ioerror::kPathNotFound;

std::string installedFontFolder;

// Opens the font in a folder ("" for the current one) and gives the error number.
// The font ships as MYFONT.DAT; a file system that tells the cases apart would not
// find it under the lower-case name.
std::int16_t OpenFont(FileVar& file, const char* folder) {
  std::int16_t error = kFileNotFound;
  for (const char* name : {"myfont.dat", "MYFONT.DAT"}) {
    char path[sizeof file.name];
    const bool fits = *folder ? JoinName(path, {folder, "/", name}) : JoinName(path, {name});
    if (!fits) return kPathNotFound;
    Assign(file, path);
    Reset(file);
    error = IOResult();
    if (error != kFileNotFound) return error;
  }
  return error;
}

}  // namespace

void SetInstalledFontFolder(std::string_view folder) { installedFontFolder = folder; }

void LoadBitmapFont() {
  FileVar file;
  std::int16_t error = OpenFont(file, "");
  if ((error == kFileNotFound || error == kPathNotFound) && !installedFontFolder.empty())
    error = OpenFont(file, installedFontFolder.c_str());
  if (error != 0) {
    WriteLine(Cp(" ■ File MYFONT.DAT not found in current directory !"));
    Halt(0);
  }
  // Read aside so that a short file never leaves a half-filled font behind.
  std::uint8_t bytes[kFontBytes];
  BlockRead(file, bytes, kFontBytes);
  if (IOResult() != 0) {
    WriteLine(Cp(" ■ Error reading MYFONT.DAT file !"));
    Close(file);
    Halt(0);
  }
  Close(file);
  std::memcpy(bitmapFont.bytes, bytes, kFontBytes);
}
