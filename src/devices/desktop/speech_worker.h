// The sentence queue and the thread that hands its sentences to a speech service, as
// both desktop speakers use them: the game's thread only queues a sentence and never
// waits for the service; the service's own thread takes them one by one. What the two
// threads share is kept alive by both, so a thread left behind at the end (a service
// that never answers) never reaches a freed speaker.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

struct Sentence {
  std::string text;
  bool interrupt = false;
};

// The service's thread's side.
class SentenceQueue {
 public:
  // Waits for the next sentence; false once the run ends (nothing left to say) or
  // speech has failed.
  bool Next(Sentence& next);
  // Speech cannot be had: what waits is dropped and nothing more is taken.
  void Fail(const char* notice);
  // The service has taken a sentence.
  void Spoke();
  // The thread's last act.
  void Done();

 private:
  friend class SpeechWorker;
  std::mutex m_;
  std::condition_variable wake_;  // a sentence waits, or the run ends
  std::condition_variable done_;  // the thread ended
  std::deque<Sentence> pending_;
  bool failed_ = false;
  bool finishing_ = false;
  bool threadDone_ = false;
  bool spoke_ = false;
  std::string notice_;
};

// The game's side: owns the thread.
class SpeechWorker {
 public:
  SpeechWorker() : queue_(std::make_shared<SentenceQueue>()) {}
  SpeechWorker(const SpeechWorker&) = delete;
  SpeechWorker& operator=(const SpeechWorker&) = delete;
  ~SpeechWorker();

  // Runs run(queue, args...) on a thread of its own.
  template <typename F, typename... Args>
  void Start(F run, Args&&... args) {
    thread_ = std::thread(std::move(run), queue_, std::forward<Args>(args)...);
  }
  // No thread at all: speech is unavailable from the start.
  void Unavailable(const char* notice);

  // Queues a sentence; with interrupt, what still waits is dropped.
  void Speak(std::string_view utf8, bool interrupt);

  // Ends the run: lets the thread say what waits and waits for it for letGo at most.
  // Gives the thread's notice; a thread still busy after letGo gives silent when the
  // service never took a sentence, else cutOff (either may be ""). A second call gives "".
  std::string Finish(std::chrono::milliseconds letGo, const char* silent, const char* cutOff);

 private:
  std::shared_ptr<SentenceQueue> queue_;
  std::thread thread_;
};
