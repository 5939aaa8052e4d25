#include "support/headless_device.h"

#include <algorithm>

HeadlessDevice::HeadlessDevice() : lastFrame_(kScreenWidth * kScreenHeight, 0) {}

HeadlessDevice& HeadlessDevice::Add(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

HeadlessDevice& HeadlessDevice::Keys(std::initializer_list<std::uint8_t> codes,
                                     std::uint32_t afterMs) {
  return Add({StepKind::Keys, codes, {}, afterMs * 1000ull});
}

HeadlessDevice& HeadlessDevice::Key(std::uint8_t code, std::uint32_t afterMs) {
  return Add({StepKind::Keys, {code}, {}, afterMs * 1000ull});
}

HeadlessDevice& HeadlessDevice::Extended(std::uint8_t scanCode, std::uint32_t afterMs) {
  return Add({StepKind::Keys, {0, scanCode}, {}, afterMs * 1000ull});
}

HeadlessDevice& HeadlessDevice::Text(std::string_view utf8, std::uint32_t afterMs) {
  return Add({StepKind::Text, {}, std::string(utf8), afterMs * 1000ull});
}

HeadlessDevice& HeadlessDevice::Tap(int x, int y, std::uint32_t afterMs) {
  Step step{StepKind::Tap, {}, {}, afterMs * 1000ull};
  step.x = x;
  step.y = y;
  return Add(std::move(step));
}

HeadlessDevice& HeadlessDevice::Pause(std::uint32_t ms) {
  return Add({StepKind::Pause, {}, {}, ms * 1000ull});
}

HeadlessDevice& HeadlessDevice::Quit(std::uint32_t afterMs) {
  return Add({StepKind::Quit, {}, {}, afterMs * 1000ull});
}

std::uint64_t HeadlessDevice::NextDue() const {
  if (nextStep_ >= steps_.size()) return kNoDeadline;
  return lastDelivery_ + steps_[nextStep_].afterMicros;
}

void HeadlessDevice::DeliverDueSteps() {
  while (nextStep_ < steps_.size() && NextDue() <= now_) {
    const Step& step = steps_[nextStep_];
    lastDelivery_ = NextDue();
    ++nextStep_;
    switch (step.kind) {
      case StepKind::Keys:
        // Plain codes as ReadKey gives them; a 0 is followed by its scan code.
        for (std::uint8_t code : step.codes) PlatformPushKey(code);
        break;
      case StepKind::Text:
        PlatformPushText(step.text);
        break;
      case StepKind::Tap:
        PlatformPushPointer(step.x, step.y);
        break;
      case StepKind::Pause:
        break;
      case StepKind::Quit:
        quitSent_ = true;
        PlatformRequestQuit();
        break;
    }
  }
}

bool HeadlessDevice::OpenDisplay() {
  open_ = displayAvailable;
  return open_;
}

void HeadlessDevice::CloseDisplay() { open_ = false; }

void HeadlessDevice::Present(const std::uint8_t* indices, const Rgb8 (&colours)[16]) {
  std::copy(indices, indices + kScreenWidth * kScreenHeight, lastFrame_.begin());
  std::copy(std::begin(colours), std::end(colours), lastColours_);
  ++presents_;
}

std::uint64_t HeadlessDevice::NowMicros() { return now_; }

void HeadlessDevice::Wait(std::uint64_t deadline, bool wakeOnInput) {
  const std::size_t stepBefore = nextStep_;
  DeliverDueSteps();
  if (wakeOnInput && nextStep_ != stepBefore) return;
  if (deadline <= now_) return;
  if (onWait) onWait();
  for (;;) {
    const std::uint64_t due = NextDue();
    if (due == kNoDeadline && (wakeOnInput || deadline == kNoDeadline)) {
      // The script is used up: the player closes the window.
      if (!quitSent_) {
        if (onScriptDone) onScriptDone();
        quitSent_ = true;
        PlatformRequestQuit();
      }
      return;
    }
    const std::uint64_t target = std::min(deadline, due);
    if (target >= timeLimitMicros) {
      now_ = timeLimitMicros;
      quitSent_ = true;
      PlatformRequestQuit();
      return;
    }
    now_ = std::max(now_, target);
    const std::size_t before = nextStep_;
    DeliverDueSteps();
    if (now_ >= deadline) return;
    if (wakeOnInput && nextStep_ != before) return;
  }
}

void HeadlessDevice::StartTone(int hz) {
  StopTone(now_);
  tones_.push_back({hz, now_, 0});
  sounding_ = true;
}

void HeadlessDevice::StopTone(std::uint64_t atMicros) {
  if (!sounding_) return;
  tones_.back().lengthMicros = atMicros - tones_.back().startMicros;
  sounding_ = false;
}

void HeadlessDevice::WriteConsole(std::string_view utf8) { console_.append(utf8); }

void HeadlessDevice::Exit(int code) { throw HeadlessExit{code}; }
