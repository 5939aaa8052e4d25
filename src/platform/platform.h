// The services the game calls: the graphics, keyboard, speaker, timer, file and
// console services of a classic 16-colour PC interface, with the names and argument
// orders the game uses. Drawing (gfx/raster.h) goes into a 640 x 480 index
// framebuffer, which a Device shows; files are the file layer's (files/files.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "files/files.h"
#include "gfx/raster.h"
#include "gfx/text/countedstring.h"
#include "gfx/text/strokefont.h"
#include "platform/device.h"

// ---- Graphics mode -----------------------------------------------------------

constexpr std::int16_t VGA = 9;
constexpr std::int16_t VGAHi = 2;
constexpr std::int16_t grOk = 0;
constexpr std::int16_t grNotDetected = -2;

// Make the built-in display driver and stroked font known; a negative result is a
// failure. Both are part of the program, so they succeed.
std::int16_t RegisterBGIdriver();
std::int16_t RegisterBGIfont();

void InitGraph(std::int16_t& driver, std::int16_t& mode, const char* path);
std::int16_t GraphResult();
void CloseGraph();
// Clears the frame; the pointer areas go with what was drawn.
void ClearDevice();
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

// Around a name entry: the device is told that typed text is wanted now, what for, and
// that it starts from `typed` (UTF-8: a name given before).
void BeginTextEntry(std::string_view typed = {}, NameFor what = NameFor::kHallOfFame);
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

// ---- Speech --------------------------------------------------------------------

// Hands a UTF-8 sentence to the device to be said (see Device::Speak).
void Speak(std::string_view utf8, bool interrupt, bool assertive);

// ---- Console and program end -------------------------------------------------

// Prints a code-page line on the text console, skipped while an I/O error is pending.
void WriteLine(TextView text);
// Ends the program: the tick handler is detached, then the process exits.
[[noreturn]] void Halt(int exitCode);
// "Runtime error NNN at XXXX:XXXX." straight to the console, then exit code n.
[[noreturn]] void FatalIoError(std::int16_t error);

// Puts the whole platform layer back to its state at program start (tests).
void PlatformReset();
