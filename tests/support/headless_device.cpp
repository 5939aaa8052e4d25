/*
 * Plays the part of the machine: the script calls queue steps, and Wait moves a virtual clock from
 * one due time to the next and passes the input on through Receive. A used-up script or the time
 * limit turns into a Quit event, so that a scripted run comes to an end. With realTime set, Wait
 * sleeps on a condition variable instead, while Send, SendQuit and AwaitPixel let another thread
 * feed and watch the program under mutex_.
 */
#include "support/headless_device.h"

#include <algorithm>
#include <iterator>

#include "gfx/text/codepage.h"

// The frame has its full size from the start, so Present can copy into it and AwaitPixel can index
// it before anything is presented.
HeadlessDevice::HeadlessDevice() : lastFrame_(kScreenWidth * kScreenHeight, 0) {}

HeadlessDevice& HeadlessDevice::Add(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

HeadlessDevice& HeadlessDevice::Keys(std::initializer_list<std::uint8_t> codes,
                                     std::uint32_t afterMs) {
  // The ull suffix makes the product 64 bits wide: 5,000,000 ms is 5,000,000,000 µs, more than 32
  // bits hold.
  return Add({StepKind::Keys, codes, {}, afterMs * 1000ull});
}

HeadlessDevice& HeadlessDevice::Key(std::uint8_t code, std::uint32_t afterMs) {
  return Add({StepKind::Keys, {code}, {}, afterMs * 1000ull});
}

HeadlessDevice& HeadlessDevice::Extended(std::uint8_t scanCode, std::uint32_t afterMs) {
  // Both codes share one step, so no time can pass between the 0 and its scan code.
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
    // Taken before nextStep_ moves on, since NextDue reads that step. It stores the due time, not
    // the clock, so a late wake-up does not push back the rest: with steps 100 ms apart and the
    // clock at 250, two are delivered as of 100 and 200, and the third stays due at 300.
    lastDelivery_ = NextDue();
    ++nextStep_;
    switch (step.kind) {
      case StepKind::Keys:
        // Plain codes as ReadKey gives them; a 0 is followed by its scan code.
        for (std::uint8_t code : step.codes) Receive(InputEvent::Key(code));
        break;
      case StepKind::Text:
        // The loop has no increment of its own; DecodeUtf8 moves i past the character it read.
        for (std::size_t i = 0; i < step.text.size();)
          Receive(InputEvent::Typed(codepage::DecodeUtf8(step.text, i)));
        break;
      case StepKind::Tap:
        Receive(InputEvent::Point(step.x, step.y));
        break;
      case StepKind::Pause:
        break;
      case StepKind::Quit:
        quitSent_ = true;
        Receive(InputEvent::Quit());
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
  // AwaitPixel reads the frame and its time from another thread, so both change under one lock.
  std::lock_guard<std::mutex> lock(mutex_);
  std::copy(indices, indices + kScreenWidth * kScreenHeight, lastFrame_.begin());
  std::copy(std::begin(colours), std::end(colours), lastColours_);
  ++presents_;
  if (keepEveryFrame) frames_.push_back(lastFrame_);
  lastPresent_ = Clock::now();
  changed_.notify_all();
}

std::uint64_t HeadlessDevice::NowMicros() {
  if (!realTime) return now_;
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - origin_).count());
}

void HeadlessDevice::Wait(std::uint64_t deadline, bool wakeOnInput) {
  if (realTime) return WaitInRealTime(deadline);
  const std::size_t stepBefore = nextStep_;
  // Steps may have fallen due while the clock ran on outside a wait; for a wait on input they end
  // it at once, before onWait is called.
  DeliverDueSteps();
  if (wakeOnInput && nextStep_ != stepBefore) return;
  if (deadline <= now_) return;
  // Runs before the next due time is looked up, so steps that the callback adds count in this very
  // wait. PlayWhenDealt depends on that.
  if (onWait) onWait();
  for (;;) {
    const std::uint64_t due = NextDue();
    // A wait for input ends here even if it has a deadline, while a plain delay still runs on to
    // its own deadline.
    if (due == kNoDeadline && (wakeOnInput || deadline == kNoDeadline)) {
      // The script is used up: the player closes the window.
      if (!quitSent_) {
        if (onScriptDone) onScriptDone();
        quitSent_ = true;
        Receive(InputEvent::Quit());
      }
      return;
    }
    const std::uint64_t target = std::min(deadline, due);
    // Later waits that would reach the limit come here too and get another Quit.
    if (target >= timeLimitMicros) {
      now_ = timeLimitMicros;
      quitSent_ = true;
      Receive(InputEvent::Quit());
      return;
    }
    // Only sleeping to the deadline is late: a deadline of 5000 with lateMicros 300 wakes at 5300,
    // and a step due at 5100 is delivered then. The max keeps the clock from going back when
    // onWait added a step that is already overdue.
    now_ = std::max(now_, target == deadline ? target + lateMicros : target);
    const std::size_t before = nextStep_;
    DeliverDueSteps();
    if (now_ >= deadline) return;
    if (wakeOnInput && nextStep_ != before) return;
  }
}

// Wakes on any input: the platform layer loops when it waited only for time.
void HeadlessDevice::WaitInRealTime(std::uint64_t deadline) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Checking the shared state rather than the signal also catches keys sent before the wait began,
  // and ignores spurious wake-ups.
  const auto ready = [&] { return !sent_.empty() || sentQuit_; };
  if (!ready() && deadline > NowMicros()) {
    if (deadline == kNoDeadline)
      changed_.wait(lock, ready);
    else
      changed_.wait_until(lock, origin_ + std::chrono::microseconds(deadline), ready);
  }
  for (std::uint8_t code : sent_) Receive(InputEvent::Key(code));
  sent_.clear();
  // sentQuit_ stays set, so every later wait returns at once and passes on Quit again.
  if (sentQuit_) Receive(InputEvent::Quit());
}

HeadlessDevice::Clock::time_point HeadlessDevice::Send(std::initializer_list<std::uint8_t> codes) {
  std::lock_guard<std::mutex> lock(mutex_);
  sent_.insert(sent_.end(), codes);
  changed_.notify_all();
  // The time is read while the lock is still held, so the program cannot have taken the keys
  // before it.
  return Clock::now();
}

void HeadlessDevice::SendQuit() {
  std::lock_guard<std::mutex> lock(mutex_);
  sentQuit_ = true;
  changed_.notify_all();
}

HeadlessDevice::Clock::time_point HeadlessDevice::AwaitPixel(int x, int y, std::uint8_t c) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Returns at once if the colour is already there; the time is then that of the latest frame, not
  // of the one that first showed it.
  changed_.wait(lock,
                [&] { return lastFrame_[static_cast<std::size_t>(y) * kScreenWidth + x] == c; });
  return lastPresent_;
}

void HeadlessDevice::StartTone(int hz) {
  // Fills in the length of a tone still sounding before a new entry takes its place at the back of
  // the list.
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

// The exception unwinds the program's own stack back to RunWholeProgram, which reads the code.
void HeadlessDevice::Exit(int code) { throw HeadlessExit{code}; }
