// The narrow boundary between the platform layer and what shows the game. The
// platform calls a device and a device never calls back: it shows finished frames,
// keeps the input it receives until the platform takes it after a wait, plays a tone
// and tells the time. Everything that is drawn is drawn into the platform's framebuffer.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "gfx/screen.h"

// Means "no deadline" for Device::Wait.
constexpr std::uint64_t kNoDeadline = UINT64_MAX;

enum class InputKind : std::uint8_t { Key, ExtendedKey, Text, Pointer, Quit };

// What a name being typed is for: the hall of fame, or who plays the next board.
enum class NameFor : std::uint8_t { kHallOfFame, kPlayer };

// One piece of input as a device received it.
struct InputEvent {
  InputKind kind = InputKind::Key;
  // Key: the code ReadKey gives; ExtendedKey: the scan code that follows a 0.
  std::uint8_t code = 0;
  // Text: a character the player typed; the platform keeps those of the code page.
  char32_t character = 0;
  // Pointer: a click or a tap at a game pixel (0..639, 0..479).
  int x = 0, y = 0;

  static InputEvent Key(std::uint8_t code) { return {InputKind::Key, code, 0, 0, 0}; }
  static InputEvent Extended(std::uint8_t scanCode) {
    return {InputKind::ExtendedKey, scanCode, 0, 0, 0};
  }
  static InputEvent Typed(char32_t c) { return {InputKind::Text, 0, c, 0, 0}; }
  static InputEvent Point(int x, int y) { return {InputKind::Pointer, 0, 0, x, y}; }
  // The window was closed: the program ends in order through its own shutdown.
  static InputEvent Quit() { return {InputKind::Quit, 0, 0, 0, 0}; }
};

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

  // Sleeps until NowMicros() >= deadline or, when wakeOnInput, until input has been
  // received (InputWaiting), whichever is first. With a deadline in the past it only
  // takes in what has arrived. Spurious early returns are allowed: the platform layer
  // loops. After every wait the platform takes the input with NextInput.
  virtual void Wait(std::uint64_t deadline, bool wakeOnInput) = 0;

  // The oldest input received and not taken yet; false when there is none.
  virtual bool NextInput(InputEvent& event) {
    if (input_.empty()) return false;
    event = input_.front();
    input_.pop_front();
    return true;
  }

  // A continuous square-wave tone, and its end. Without audio these do nothing.
  // atMicros (never later than NowMicros()) is when the tone was meant to end: the end
  // of the Delay that timed it, even when the device woke the program late.
  virtual void StartTone(int hz) = 0;
  virtual void StopTone(std::uint64_t atMicros) = 0;

  // Text console output, already UTF-8 with its line ends.
  virtual void WriteConsole(std::string_view utf8) = 0;

  // The program starts (true) or stops (false) reading typed text, a name: a device
  // without a keyboard of its own can offer one meanwhile, labelled by what the name is
  // for. `typed` (UTF-8) is what the name starts from, shown as if typed; empty when it
  // stops.
  virtual void TextEntry(bool /*active*/, std::string_view /*typed*/, NameFor /*what*/) {}

  // A sentence to be said, in UTF-8, when speech is on. With interrupt it cuts off
  // what is still being said; an assertive one is worth breaking into the listener's
  // own reading for. Never waits for the speaking; without speech it does nothing.
  virtual void Speak(std::string_view /*utf8*/, bool /*interrupt*/, bool /*assertive*/) {}

  // Ends the program with an exit code. Does not return.
  [[noreturn]] virtual void Exit(int code) = 0;

 protected:
  // Keeps input for the platform, in the order received.
  void Receive(const InputEvent& event) { input_.push_back(event); }
  bool InputWaiting() const { return !input_.empty(); }

 private:
  std::deque<InputEvent> input_;
};

// Installs the device every later platform call uses (not owned); nullptr for none.
void PlatformUseDevice(Device* device);

// The platform layer's own: the device in use, one that shows nothing until a device
// is installed. SetDevice alone does not restart the ticks; PlatformUseDevice does.
namespace platform_internal {
Device& CurrentDevice();
void SetDevice(Device* device);
}  // namespace platform_internal
