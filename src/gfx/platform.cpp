// The platform layer's graphics mode, palette, keyboard queue, timer tick, speaker,
// waits and console. Ticks and keys are delivered on the main thread at every point
// where the program polls or waits, so the tick handler needs no locks.
#include "gfx/platform.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "gfx/platform_state.h"
#include "gfx/pointer.h"

namespace platform_internal {
GraphicsState graphics;

void ResetPalette() {
  // EGA register bits: 0 blue, 1 green, 2 red (two thirds each), 3 blue, 4 green,
  // 5 red (one third each).
  for (int reg = 0; reg < 256; ++reg) {
    if (reg >= 64) {
      graphics.registers[reg] = {0, 0, 0};
      continue;
    }
    auto level = [reg](int major, int minor) {
      return static_cast<std::uint8_t>(((reg >> major) & 1) * 42 + ((reg >> minor) & 1) * 21);
    };
    graphics.registers[reg] = {level(2, 5), level(1, 4), level(0, 3)};
  }
  graphics.dirty = true;
}
}  // namespace platform_internal

using platform_internal::graphics;

namespace {

constexpr std::uint8_t kPaletteRegisterOf[16] = {0,  1,  2,  3,  4,  5,  20, 7,
                                                 56, 57, 58, 59, 60, 61, 62, 63};

// Until a device is attached the platform draws for nobody: no display (so the game
// takes its graphics-failure path), no sound, and the machine's own clock.
class NullDevice final : public Device {
 public:
  bool OpenDisplay() override { return false; }
  void CloseDisplay() override {}
  void Present(const std::uint8_t*, const Rgb8 (&)[16]) override {}
  std::uint64_t NowMicros() override {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void Wait(std::uint64_t deadline, bool) override {
    const std::uint64_t now = NowMicros();
    if (deadline != kNoDeadline && deadline > now)
      std::this_thread::sleep_for(std::chrono::microseconds(deadline - now));
  }
  void StartTone(int) override {}
  void StopTone(std::uint64_t) override {}
  void WriteConsole(std::string_view) override {}
  [[noreturn]] void Exit(int code) override { std::exit(code); }
};

NullDevice nullDevice;
Device* device = &nullDevice;

std::int16_t graphResult = grOk;
bool graphicsOn = false;

// The key queue grows as needed and never drops a key. A click or tap waits in it
// as a point and becomes the keys of the area under it only when the program comes to
// read it: by then every key before it has been acted on, so the areas (a card's
// path from the cursor) are those of the screen as it stands.
struct QueuedInput {
  std::uint8_t code;
  bool pointer;
  std::int16_t x, y;
};
std::vector<QueuedInput> keyQueue;
std::size_t keyHead = 0;
bool quitRequested = false;
bool readingText = false;

void BiosTick() {}
TimerHandler tickVector = BiosTick;
std::uint64_t tickOrigin = 0;
std::uint64_t ticksDelivered = 0;

// Points at the head of the queue become their keys, or nothing outside any area.
void ResolvePointers() {
  while (keyHead < keyQueue.size() && keyQueue[keyHead].pointer) {
    const QueuedInput point = keyQueue[keyHead];
    keyQueue.erase(keyQueue.begin() + static_cast<std::ptrdiff_t>(keyHead));
    if (const PointerArea* area = PointerAreaAt(point.x, point.y)) {
      QueuedInput keys[kMaxPointerKeys];
      for (int i = 0; i < area->count; ++i) keys[i] = {area->keys[i], false, 0, 0};
      keyQueue.insert(keyQueue.begin() + static_cast<std::ptrdiff_t>(keyHead), keys,
                      keys + area->count);
    }
  }
}

// The end of the last Delay since the last tone started, 0 when there was none.
std::uint64_t delayEnd = 0;

// Stops the tone at the end of the Delay that timed it, or now.
void StopToneNow() {
  const std::uint64_t now = device->NowMicros();
  device->StopTone(delayEnd != 0 && delayEnd <= now ? delayEnd : now);
  delayEnd = 0;
}

bool KeyWaiting() {
  ResolvePointers();
  return keyHead < keyQueue.size();
}

std::uint8_t PopKey() {
  const std::uint8_t code = keyQueue[keyHead++].code;
  if (keyHead == keyQueue.size()) {
    keyQueue.clear();
    keyHead = 0;
  }
  return code;
}

void DeliverTicks() {
  const std::uint64_t now = device->NowMicros();
  if (now < tickOrigin) return;
  const std::uint64_t due = (now - tickOrigin) * kTickNumerator / kTickDenominatorMicros;
  while (ticksDelivered < due) {
    ++ticksDelivered;
    tickVector();
  }
}

// When tick n is due (the first microsecond at which DeliverTicks counts it); no
// deadline while nothing but the BIOS listens.
std::uint64_t TickDeadline(std::uint64_t n) {
  if (tickVector == BiosTick) return kNoDeadline;
  return tickOrigin + (n * kTickDenominatorMicros + kTickNumerator - 1) / kTickNumerator;
}

std::uint64_t NextTickDeadline() { return TickDeadline(ticksDelivered + 1); }

// One sleep of the device until the deadline, the next tick or (optionally) input.
void WaitStep(std::uint64_t deadline, bool wakeOnInput) {
  const std::uint64_t tick = NextTickDeadline();
  device->Wait(tick < deadline ? tick : deadline, wakeOnInput);
  DeliverTicks();
}

}  // namespace

// ---- Devices -------------------------------------------------------------------

void PlatformUseDevice(Device* d) {
  device = d ? d : &nullDevice;
  tickOrigin = device->NowMicros();
  ticksDelivered = 0;
}

Device* PlatformDevice() { return device; }

void PlatformPushKey(std::uint8_t code) {
  if (!quitRequested) keyQueue.push_back({code, false, 0, 0});
}

void PlatformPushExtendedKey(std::uint8_t scanCode) {
  if (quitRequested) return;
  PlatformPushKey(0);
  PlatformPushKey(scanCode);
}

void PlatformPushPointer(int x, int y) {
  if (quitRequested || x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  keyQueue.push_back({0, true, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
}

void PlatformPushText(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const int code = codepage::FromUnicode(codepage::DecodeUtf8(utf8, i));
    if (code >= 32) PlatformPushKey(static_cast<std::uint8_t>(code));
  }
}

void PlatformRequestQuit() {
  quitRequested = true;
  keyQueue.clear();
  keyHead = 0;
}

bool QuitRequested() { return quitRequested; }

void BeginTextEntry() {
  if (readingText) return;
  readingText = true;
  device->TextEntry(true);
}

void EndTextEntry() {
  if (!readingText) return;
  readingText = false;
  device->TextEntry(false);
}

// ---- Graphics mode and palette ---------------------------------------------------

std::int16_t RegisterBGIdriver() { return 0; }
std::int16_t RegisterBGIfont() { return 0; }

void InitGraph(std::int16_t& driver, std::int16_t& mode, const char* /*path*/) {
  if (!device->OpenDisplay()) {
    graphResult = grNotDetected;
    return;
  }
  driver = VGA;
  mode = VGAHi;
  graphicsOn = true;
  graphResult = grOk;
  ClearDevice();
  platform_internal::ResetPalette();
  graphics.color = 15;
  graphics.fillColor = 15;
  graphics.fillPattern = SolidFill;
  graphics.font = 0;
  graphics.direction = HorizDir;
  graphics.charSize = 1;
  graphics.justifyH = LeftText;
  graphics.justifyV = TopText;
}

std::int16_t GraphResult() {
  const std::int16_t result = graphResult;
  graphResult = grOk;
  return result;
}

void CloseGraph() {
  if (!graphicsOn) return;
  StopToneNow();
  device->CloseDisplay();
  graphicsOn = false;
}

void SetRGBPalette(std::int16_t colorRegister, std::int16_t red, std::int16_t green,
                   std::int16_t blue) {
  if (colorRegister < 0 || colorRegister > 255) return;
  graphics.registers[colorRegister] = {static_cast<std::uint8_t>(red & 63),
                                       static_cast<std::uint8_t>(green & 63),
                                       static_cast<std::uint8_t>(blue & 63)};
  graphics.dirty = true;
}

std::uint8_t PaletteRegisterOf(std::uint8_t index) { return kPaletteRegisterOf[index & 15]; }

Rgb6 IndexColour(std::uint8_t index) { return graphics.registers[PaletteRegisterOf(index)]; }

const std::uint8_t* FrameBuffer() { return &graphics.frame[0][0]; }

void PresentIfChanged() {
  if (!graphicsOn || !graphics.dirty) return;
  Rgb8 colours[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb6 c = IndexColour(static_cast<std::uint8_t>(i));
    colours[i] = {Expand6To8(c.r), Expand6To8(c.g), Expand6To8(c.b)};
  }
  graphics.dirty = false;
  device->Present(FrameBuffer(), colours);
}

// ---- Keyboard, speaker, pause ------------------------------------------------------

std::uint8_t ReadKey() {
  while (!KeyWaiting() && !quitRequested) {
    PresentIfChanged();
    WaitStep(kNoDeadline, true);
  }
  if (quitRequested) return 27;  // Esc leads every screen back out
  return PopKey();
}

bool KeyPressed() {
  device->Wait(0, false);
  DeliverTicks();
  return KeyWaiting() && !quitRequested;
}

void WaitForKeyOrTicks(std::uint32_t ticks) {
  const std::uint64_t target = ticksDelivered + (ticks > 0 ? ticks : 1);
  while (!KeyWaiting() && !quitRequested && ticksDelivered < target) {
    PresentIfChanged();
    // One sleep to the tick wanted, not one per tick on the way.
    device->Wait(TickDeadline(target), true);
    DeliverTicks();
  }
}

void FlushKeyboard() {
  while (KeyPressed()) ReadKey();
}

void Sound(std::uint16_t hz) {
  // The player sees what the tone is about before it starts.
  PresentIfChanged();
  device->StartTone(hz);
  delayEnd = 0;
}

void NoSound() { StopToneNow(); }

void Delay(std::uint16_t ms) {
  PresentIfChanged();
  const std::uint64_t end = device->NowMicros() + static_cast<std::uint64_t>(ms) * 1000;
  while (!quitRequested && device->NowMicros() < end) WaitStep(end, false);
  // A wait for the tick before the end may have woken past it: a tone stopped next is
  // still stopped at the end it was timed to.
  delayEnd = end;
}

// ---- Timer tick --------------------------------------------------------------------

void GetIntVec(std::uint8_t vector, TimerHandler& handler) {
  handler = vector == 0x1C ? tickVector : nullptr;
}

void SetIntVec(std::uint8_t vector, TimerHandler handler) {
  if (vector != 0x1C) return;
  DeliverTicks();  // ticks already due belong to the handler they fell under
  tickVector = handler ? handler : BiosTick;
}

// ---- Console and program end ----------------------------------------------------

void WriteLine(TextView text) {
  if (PendingIoStatus() != 0) return;
  device->WriteConsole(codepage::ToUtf8(text.chars, text.length) + "\n");
}

void Halt(int exitCode) {
  tickVector = BiosTick;
  StopToneNow();
  device->Exit(exitCode);
  std::abort();  // a device's Exit never returns
}

void FatalIoError(std::int16_t error) {
  char line[64];
  std::snprintf(line, sizeof line, "Runtime error %03d at 0000:0000.\n",
                static_cast<int>(error) & 0xFFFF);
  device->WriteConsole(line);
  Halt(error);
}

void PlatformReset() {
  platform_internal::graphics = {};
  std::memset(graphics.frame, 0, sizeof graphics.frame);
  platform_internal::ResetPalette();
  graphResult = grOk;
  graphicsOn = false;
  keyQueue.clear();
  keyHead = 0;
  quitRequested = false;
  readingText = false;
  WithdrawPointerAreas();
  tickVector = BiosTick;
  ticksDelivered = 0;
  tickOrigin = device->NowMicros();
  SetIoStatus(0);
}
