// On Windows the shell opens a file with the program its kind is associated with.
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include "devices/desktop/opendocument.h"
#include "files/widepath_win32.h"

namespace opendocument {

bool OpenDocument(const std::string& path) {
  const HINSTANCE result =
      ShellExecuteW(nullptr, L"open", WideText(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace opendocument
