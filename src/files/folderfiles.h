// The files a folder holds, for reading every file of a kind that lies there (the
// results that pupils hand in). Names are UTF-8, without the folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace folderfiles {

// The names of the regular files in the folder ("" or "." for the current one), in
// no particular order. 0 or the error number (files/ioerror.h).
std::int16_t FilesInFolder(const std::string& folder, std::vector<std::string>& names);

}  // namespace folderfiles
