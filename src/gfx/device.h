// The narrow boundary between the platform layer and what shows the game: a device
// shows finished frames, delivers input, plays a tone and tells the time. Everything
// that is drawn is drawn by the platform layer into its own framebuffer.
#pragma once

#include <cstdint>
#include <string_view>

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

struct Rgb8 {
  std::uint8_t r, g, b;
};

// Means "no deadline" for Device::Wait.
constexpr std::uint64_t kNoDeadline = UINT64_MAX;

class Device {
 public:
  virtual ~Device() = default;

  // Graphics mode on and off. OpenDisplay gives false when there is nothing to show
  // the game on; the program then takes its graphics-failure path.
  virtual bool OpenDisplay() = 0;
  virtual void CloseDisplay() = 0;

  // Shows a whole frame: 640 x 480 colour indices, row by row, and the 8-bit colours
  // of the 16 indices.
  virtual void Present(const std::uint8_t* indices, const Rgb8 (&colours)[16]) = 0;

  // Monotonic time in microseconds.
  virtual std::uint64_t NowMicros() = 0;

  // Sleeps until NowMicros() >= deadline or, when wakeOnInput, until an input event
  // has been delivered (PlatformPushKey / PlatformRequestQuit), whichever is first.
  // With a deadline in the past it only takes the waiting events. Spurious early
  // returns are allowed: the platform layer loops.
  virtual void Wait(std::uint64_t deadline, bool wakeOnInput) = 0;

  // A continuous square-wave tone, and its end. Without audio these do nothing.
  // atMicros (never later than NowMicros()) is when the tone was meant to end: the end
  // of the Delay that timed it, even when the device woke the program late.
  virtual void StartTone(int hz) = 0;
  virtual void StopTone(std::uint64_t atMicros) = 0;

  // Text console output, already UTF-8 with its line ends.
  virtual void WriteConsole(std::string_view utf8) = 0;

  // The program starts (true) or stops (false) reading typed text, a name: a device
  // without a keyboard of its own can offer one meanwhile.
  virtual void TextEntry(bool /*active*/) {}

  // Files in the current folder were written; a device whose storage lives elsewhere
  // (the browser's) makes them lasting now.
  virtual void FilesChanged() {}

  // Around every lock on a file of the current folder (gfx/filelock.h): a device
  // whose storage other instances share (browser tabs) takes its own lock on it and
  // brings the folder up to date from it, then lets it go.
  virtual void LockFiles(bool exclusive) { (void)exclusive; }
  virtual void UnlockFiles() {}

  // Ends the program with an exit code. Does not return.
  [[noreturn]] virtual void Exit(int code) = 0;
};

// What a device calls to deliver input. Keys are the codes ReadKey returns: a plain
// key is one code, a key without a character is 0 followed by its scan code.
void PlatformPushKey(std::uint8_t code);
void PlatformPushExtendedKey(std::uint8_t scanCode);
// UTF-8 text typed by the player, mapped to the code page; unmappable characters are
// dropped.
void PlatformPushText(std::string_view utf8);
// A click or a tap at a game pixel (0..639, 0..479). It becomes the keys of the
// pointer area under it (gfx/pointer.h) when the program comes to read it.
void PlatformPushPointer(int x, int y);
// The window was closed: the program ends in order through its own shutdown.
void PlatformRequestQuit();

// Installs the device every later platform call uses (not owned).
void PlatformUseDevice(Device* device);
Device* PlatformDevice();
