// The game's file names and console text are UTF-8; Windows takes them as UTF-16
// through its wide calls.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

inline std::wstring WideText(std::string_view utf8) {
  if (utf8.empty()) return L"";
  const int size = static_cast<int>(utf8.size());
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
  return wide;
}

inline std::wstring WidePath(const char* utf8) { return WideText(utf8); }

// What Windows gives in UTF-16 (a name, a path, an argument) in the game's UTF-8.
inline std::string Utf8Text(std::wstring_view wide) {
  if (wide.empty()) return "";
  const int size = static_cast<int>(wide.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return "";
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
  return utf8;
}
