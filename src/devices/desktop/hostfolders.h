// The few host services the choice of the play folder needs, one source per host
// (hostfolders_posix.cpp, hostfolders_win32.cpp). Paths are UTF-8.
#pragma once

#include <string>
#include <vector>

namespace hostfolders {

// The command line's arguments after the program name, as UTF-8.
std::vector<std::string> Arguments(int argc, char** argv);
bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);
// Creates a folder and any missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& path);
bool ChangeFolder(const std::string& path);
// The player's data folder for this program, created when missing; "" when the host
// names none.
std::string DataFolder();
// Where an installation keeps the font, found from the program's own file, so that an
// unpacked copy works wherever it lies; "" when the program's file is not known.
std::string InstalledFontFolder();
// How the help text names the data folder.
const char* DataFolderHint();

}  // namespace hostfolders
