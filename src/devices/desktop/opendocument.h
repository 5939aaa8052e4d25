// Opening a file the program wrote (the teacher's report) in the program the desktop
// opens such files with, one source per host (opendocument_posix.cpp,
// opendocument_win32.cpp). The path is UTF-8.
#pragma once

#include <string>

namespace opendocument {

// Asks the desktop to open the file and does not wait for it. False when the request
// could not be made (no opener on the system).
bool OpenDocument(const std::string& path);

}  // namespace opendocument
