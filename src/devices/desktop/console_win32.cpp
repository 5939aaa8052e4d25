// The console of a windowed Windows program. Its output goes, in this order, to a
// standard output that was handed over (redirected to a file or a pipe), to the
// console of the program that started it (AttachConsole), or, when there is neither
// (a double click), into a message that a failed start shows in a box.
#include <windows.h>

#include <string>

#include "devices/desktop/console.h"
#include "files/widepath_win32.h"

namespace {

enum class Target { Unknown, Stream, Console, Collect };

Target target = Target::Unknown;
HANDLE output = INVALID_HANDLE_VALUE;
std::string collected;

bool Usable(HANDLE h) {
  return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

void ChooseTarget() {
  const HANDLE given = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (Usable(given)) {
    output = given;
    target = GetConsoleMode(given, &mode) ? Target::Console : Target::Stream;
    return;
  }
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
    if (Usable(output)) {
      target = Target::Console;
      return;
    }
  }
  target = Target::Collect;
}

}  // namespace

void ConsoleWrite(std::string_view utf8) {
  if (target == Target::Unknown) ChooseTarget();
  switch (target) {
    case Target::Console: {
      // The console takes UTF-16 whatever its code page, so "é" shows as "é".
      const std::wstring wide = WideText(utf8);
      DWORD written = 0;
      WriteConsoleW(output, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
      break;
    }
    case Target::Stream: {
      std::string bytes;
      for (const char c : utf8) {
        if (c == '\n') bytes += '\r';
        bytes += c;
      }
      DWORD written = 0;
      WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
      break;
    }
    default:
      collected.append(utf8);
      break;
  }
}

void ConsoleFinish(int exitCode, bool gameWasShown) {
  if (target != Target::Collect) return;
  // The banner after a normal game needs no box; a failure does.
  if (exitCode == 0 && gameWasShown) return;
  const std::size_t first = collected.find_first_not_of(" \n");
  if (first == std::string::npos) return;
  const std::wstring text = WideText(std::string_view(collected).substr(first));
  MessageBoxW(nullptr, text.c_str(), L"Kalvora 2", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}
