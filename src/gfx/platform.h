// The platform layer: the graphics, keyboard, speaker, timer, file and console
// services of a classic 16-colour PC interface, with the names and argument orders
// the game uses. Drawing goes into a 640 x 480 index framebuffer; a Device shows it.
#pragma once

#include <cstdint>

#include "gfx/countedstring.h"
#include "gfx/device.h"

// ---- Graphics ---------------------------------------------------------------

constexpr std::int16_t VGA = 9;
constexpr std::int16_t VGAHi = 2;
constexpr std::int16_t grOk = 0;
constexpr std::int16_t grNotDetected = -2;

constexpr std::uint8_t SolidFill = 1;
constexpr std::uint8_t TriplexFont = 1;
constexpr std::uint8_t HorizDir = 0;
constexpr std::uint8_t LeftText = 0;
constexpr std::uint8_t CenterText = 1;
constexpr std::uint8_t RightText = 2;
constexpr std::uint8_t BottomText = 0;
constexpr std::uint8_t TopText = 2;

// Make the built-in display driver and stroked font known; a negative result is a
// failure. Both are part of the program, so they succeed.
std::int16_t RegisterBGIdriver();
std::int16_t RegisterBGIfont();

void InitGraph(std::int16_t& driver, std::int16_t& mode, const char* path);
std::int16_t GraphResult();
void CloseGraph();
void ClearDevice();
void SetRGBPalette(std::int16_t colorRegister, std::int16_t red, std::int16_t green,
                   std::int16_t blue);
void SetColor(std::uint8_t color);
std::uint8_t GetColor();
void SetFillStyle(std::uint8_t pattern, std::uint8_t color);
void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void Circle(std::int16_t x, std::int16_t y, std::int16_t radius);
void Arc(std::int16_t x, std::int16_t y, std::int16_t startAngle, std::int16_t endAngle,
         std::int16_t radius);
void FillEllipse(std::int16_t x, std::int16_t y, std::int16_t xRadius, std::int16_t yRadius);
void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t color);
std::uint8_t GetPixel(std::int16_t x, std::int16_t y);
void SetTextStyle(std::uint8_t font, std::uint8_t direction, std::uint8_t charSize);
void SetTextJustify(std::uint8_t horiz, std::uint8_t vert);
void OutTextXY(std::int16_t x, std::int16_t y, TextView text);

// The framebuffer (row-major colour indices) and the 6-bit RGB of a colour index as
// it shows now; for devices, tests and benchmarks.
const std::uint8_t* FrameBuffer();
struct Rgb6 {
  std::uint8_t r, g, b;
};
Rgb6 IndexColour(std::uint8_t index);
// Palette register p(i) that colour index i shows.
std::uint8_t PaletteRegisterOf(std::uint8_t index);
// 6-bit VGA level to 8-bit: 63 -> 255, 21 -> 85.
constexpr std::uint8_t Expand6To8(std::uint8_t v) {
  return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}
// Hands the frame to the device now if it changed since the last time. The waits
// below do this themselves.
void PresentIfChanged();

// ---- Keyboard, speaker, pause ----------------------------------------------

std::uint8_t ReadKey();
bool KeyPressed();
// Reads and drops every waiting key.
void FlushKeyboard();
void Sound(std::uint16_t hz);
void NoSound();
void Delay(std::uint16_t ms);

// Sleeps until a key waits or `ticks` more timer ticks have been delivered, whichever
// comes first: the play loop's idle wait, which wakes only when what it shows may
// change. Every tick due on waking has been delivered when it returns. Without a tick
// handler attached only a key ends it.
void WaitForKeyOrTicks(std::uint32_t ticks);

// Around a name entry: the device is told that typed text is wanted now.
void BeginTextEntry();
void EndTextEntry();

// True once the player closed the window: ReadKey then gives Esc at once and
// KeyPressed false, so every screen unwinds to the program's own shutdown; loops that
// Esc does not end check this themselves.
bool QuitRequested();

// ---- Periodic timer tick (interrupt vector 0x1C) ----------------------------

using TimerHandler = void (*)();
void GetIntVec(std::uint8_t vector, TimerHandler& handler);
void SetIntVec(std::uint8_t vector, TimerHandler handler);
// Ticks come at 1193182/65536 Hz: tick n is due n * 65536/1193182 s after start.
constexpr std::uint64_t kTickNumerator = 1193182;
constexpr std::uint64_t kTickDenominatorMicros = 65536ull * 1000000ull;

// ---- Files and the pending I/O error ----------------------------------------

struct FileVar {
  // Long enough for a full path: the installed font is found beside the program.
  char name[1024] = {};
  int fd = -1;
};

void Assign(FileVar& file, const char* name);
// Opens an existing file for reading and writing. A file without any write bit counts
// as read-only and fails with 5 (access denied), whoever runs the program.
void Reset(FileVar& file);
// Creates the file or empties an existing one, open for reading and writing.
void Rewrite(FileVar& file);
void BlockRead(FileVar& file, void* buffer, std::uint16_t count);
void BlockWrite(FileVar& file, const void* buffer, std::uint16_t count);
void Close(FileVar& file);
// Sets DOS attributes; here only the archive bit exists, which makes the file
// writable. Gives the error number (0 on success); ioStatus is not touched.
std::int16_t SetFAttr(const char* name, std::uint16_t attr);

// Reads the pending I/O error and clears it.
std::int16_t IOResult();
// Peeks at it without clearing (tests).
std::int16_t PendingIoStatus();
// Sets the pending error, as a failed file operation does.
void SetIoStatus(std::int16_t error);

// ---- Console and program end -------------------------------------------------

// Prints a code-page line on the text console, skipped while an I/O error is pending.
void WriteLine(TextView text);
// Ends the program: the tick handler is detached, then the process exits.
[[noreturn]] void Halt(int exitCode);
// "Runtime error NNN at XXXX:XXXX." straight to the console, then exit code n.
[[noreturn]] void FatalIoError(std::int16_t error);

// Puts the whole platform layer back to its state at program start (tests).
void PlatformReset();
