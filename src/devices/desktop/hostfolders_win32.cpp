// windows.h comes first: the other Windows headers build on it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cwchar>

#include "devices/desktop/hostfolders.h"
#include "files/widepath_win32.h"

namespace {

DWORD Attributes(const std::string& path) { return GetFileAttributesW(WideText(path).c_str()); }

}  // namespace

namespace hostfolders {

// The C runtime's argv is in the ANSI code page; the wide command line keeps every
// letter of a folder name.
std::vector<std::string> Arguments(int, char**) {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return args;
  for (int i = 1; i < count; ++i) args.push_back(Utf8Text(wide[i]));
  LocalFree(wide);
  return args;
}

bool IsFolder(const std::string& path) {
  const DWORD a = Attributes(path);
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would pass
  // for a folder.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::string& path) {
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeFolders(const std::string& path) {
  if (path.empty() || IsFolder(path)) return !path.empty();
  const std::size_t slash = path.find_last_of("\\/");
  if (slash != std::string::npos && slash > 0) MakeFolders(path.substr(0, slash));
  // The last error is read right after the failed call, before IsFolder makes another that could
  // replace it. A plain file of that name also gives ERROR_ALREADY_EXISTS, hence the final
  // IsFolder.
  return (CreateDirectoryW(WideText(path).c_str(), nullptr) ||
          GetLastError() == ERROR_ALREADY_EXISTS) &&
         IsFolder(path);
}

bool ChangeFolder(const std::string& path) {
  return SetCurrentDirectoryW(WideText(path).c_str()) != 0;
}

std::string DataFolder() {
  const wchar_t* appData = _wgetenv(L"APPDATA");
  if (!appData || !*appData) return "";
  const std::string folder = Utf8Text(appData) + "\\kalvora2";
  return MakeFolders(folder) ? folder : "";
}

std::string InstalledFontFolder() {
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (n == 0) return "";
    if (n < self.size()) {
      self.resize(n);
      break;
    }
    self.resize(self.size() * 2);
  }
  const std::size_t slash = self.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return "";
  // The font lies beside kalvora2.exe in the unzipped folder.
  return Utf8Text(self.substr(0, slash).c_str());
}

const char* DataFolderHint() { return "%APPDATA%\\kalvora2"; }

}  // namespace hostfolders
