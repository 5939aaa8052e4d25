// A device for tests: keys come from a script, the clock is virtual and moves only
// while the program waits, tones are logged, and frames and console output are kept.
// Settings cover what single tests and benchmarks vary: late wake-ups, every frame
// kept, and real time with keys sent from another thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device.h"

// Thrown by Exit so that a test can run the whole program in-process and read its
// exit code.
struct HeadlessExit {
  int code;
};

// A sentence handed over to be said, and when.
struct SpokenRecord {
  std::string text;
  bool interrupt;
  bool assertive;
  std::uint64_t atMicros;
};

struct ToneRecord {
  int hz;
  std::uint64_t startMicros;
  std::uint64_t lengthMicros;  // set when the tone stops
};

class HeadlessDevice : public Device {
 public:
  HeadlessDevice();

  // ---- The script. Each step becomes due a given time after the previous step was
  // delivered (the first one after the start of the clock), and its keys reach the key
  // queue as soon as the virtual clock passes that time, whether the program waits for
  // a key or sits in a Delay. When the program waits for input and no step is left,
  // the device closes the window: the program then ends through its own shutdown.
  HeadlessDevice& Keys(std::initializer_list<std::uint8_t> codes, std::uint32_t afterMs = 0);
  HeadlessDevice& Key(std::uint8_t code, std::uint32_t afterMs = 0);
  HeadlessDevice& Extended(std::uint8_t scanCode, std::uint32_t afterMs = 0);
  HeadlessDevice& Text(std::string_view utf8, std::uint32_t afterMs = 0);
  // A click or tap at a game pixel.
  HeadlessDevice& Tap(int x, int y, std::uint32_t afterMs = 0);
  // A step that delivers nothing: the clock may run on for ms before the next step.
  HeadlessDevice& Pause(std::uint32_t ms);
  // Closes the window at this point of the script.
  HeadlessDevice& Quit(std::uint32_t afterMs = 0);
  bool ScriptDone() const { return nextStep_ >= steps_.size(); }

  // Makes OpenDisplay fail, as on a machine without a display.
  bool displayAvailable = true;
  // Upper bound on virtual time; a run that gets there is ended as a window close.
  std::uint64_t timeLimitMicros = 48ull * 3600 * 1000000;

  // A wait that sleeps to its deadline wakes this much after it, as a browser's timers
  // do (steps due meanwhile are delivered on waking).
  std::uint64_t lateMicros = 0;
  // Keeps every presented frame, not only the last one.
  bool keepEveryFrame = false;
  // The clock runs on without the program waiting, as work that takes time does.
  void AdvanceClock(std::uint64_t micros) { now_ += micros; }

  // Called each time the program waits (before it sleeps), for checks between steps.
  std::function<void()> onWait;
  // Called once, when the program waits for input and no step is left, just before the
  // device closes the window: the screen the player looks at when the script ends.
  std::function<void()> onScriptDone;

  // ---- Real time, for benchmarks: the machine's clock, and a wait that sleeps until
  // its deadline or until another thread sends keys or the quit; the script is not
  // used. Set realTime before the program starts on its own thread.
  using Clock = std::chrono::steady_clock;
  bool realTime = false;
  // Hands the program keys as a window system would; gives the moment they were sent.
  Clock::time_point Send(std::initializer_list<std::uint8_t> codes);
  void SendQuit();
  // Waits until a presented frame shows colour c at (x, y); gives when that frame came.
  Clock::time_point AwaitPixel(int x, int y, std::uint8_t c);

  // ---- What the program did.
  const std::vector<ToneRecord>& Tones() const { return tones_; }
  const std::vector<SpokenRecord>& Spoken() const { return spoken_; }
  const std::string& Console() const { return console_; }
  // Each TextEntry call of the platform, in order: true when a name entry began.
  const std::vector<bool>& TextEntries() const { return textEntries_; }
  // What each of them started from (UTF-8), in the same order.
  const std::vector<std::string>& TextEntryStarts() const { return textEntryStarts_; }
  // And what each was for.
  const std::vector<NameFor>& TextEntryFor() const { return textEntryFor_; }
  int PresentCount() const { return presents_; }
  // With keepEveryFrame: every presented frame, in order.
  const std::vector<std::vector<std::uint8_t>>& Frames() const { return frames_; }
  // The last presented frame (indices) and its colours.
  const std::vector<std::uint8_t>& LastFrame() const { return lastFrame_; }
  const Rgb8 (&LastColours() const)[16] { return lastColours_; }
  bool DisplayOpen() const { return open_; }
  std::uint64_t Now() const { return now_; }

  // ---- Device
  bool OpenDisplay() override;
  void CloseDisplay() override;
  void Present(const std::uint8_t* indices, const Rgb8 (&colours)[16]) override;
  std::uint64_t NowMicros() override;
  void Wait(std::uint64_t deadline, bool wakeOnInput) override;
  void StartTone(int hz) override;
  void StopTone(std::uint64_t atMicros) override;
  void WriteConsole(std::string_view utf8) override;
  void TextEntry(bool active, std::string_view typed, NameFor what) override {
    textEntries_.push_back(active);
    textEntryStarts_.emplace_back(typed);
    textEntryFor_.push_back(what);
  }
  void Speak(std::string_view utf8, bool interrupt, bool assertive) override {
    spoken_.push_back({std::string(utf8), interrupt, assertive, now_});
  }
  [[noreturn]] void Exit(int code) override;

 private:
  enum class StepKind { Keys, Text, Tap, Pause, Quit };
  struct Step {
    StepKind kind;
    std::vector<std::uint8_t> codes;  // for Keys: raw codes as ReadKey gives them
    std::string text;
    std::uint64_t afterMicros;
    int x = 0, y = 0;  // for Tap
  };
  HeadlessDevice& Add(Step step);
  void DeliverDueSteps();
  std::uint64_t NextDue() const;
  void WaitInRealTime(std::uint64_t deadline);

  std::vector<Step> steps_;
  std::size_t nextStep_ = 0;
  std::uint64_t lastDelivery_ = 0;
  std::uint64_t now_ = 0;
  std::vector<ToneRecord> tones_;
  std::vector<SpokenRecord> spoken_;
  std::string console_;
  std::vector<bool> textEntries_;
  std::vector<std::string> textEntryStarts_;
  std::vector<NameFor> textEntryFor_;
  int presents_ = 0;
  std::vector<std::uint8_t> lastFrame_;
  Rgb8 lastColours_[16] = {};
  bool open_ = false;
  bool quitSent_ = false;
  bool sounding_ = false;
  std::vector<std::vector<std::uint8_t>> frames_;

  // Real time: what the sending thread and the program share.
  const Clock::time_point origin_ = Clock::now();
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::uint8_t> sent_;
  bool sentQuit_ = false;
  Clock::time_point lastPresent_;
};
