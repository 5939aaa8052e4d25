#include "devices/desktop/speech_worker.h"

bool SentenceQueue::Next(Sentence& next) {
  std::unique_lock lock(m_);
  wake_.wait(lock, [&] { return !pending_.empty() || finishing_ || failed_; });
  if (failed_ || pending_.empty()) return false;
  next = std::move(pending_.front());
  pending_.pop_front();
  return true;
}

void SentenceQueue::Fail(const char* notice) {
  std::lock_guard lock(m_);
  failed_ = true;
  notice_ = notice;
  pending_.clear();
}

void SentenceQueue::Spoke() {
  std::lock_guard lock(m_);
  spoke_ = true;
}

void SentenceQueue::Done() {
  std::lock_guard lock(m_);
  threadDone_ = true;
  done_.notify_all();
}

SpeechWorker::~SpeechWorker() {
  // Finish has run unless the speaker was never used; either way no thread stays joinable.
  if (thread_.joinable()) thread_.detach();
}

void SpeechWorker::Unavailable(const char* notice) {
  queue_->Fail(notice);
  queue_->Done();
}

void SpeechWorker::Speak(std::string_view utf8, bool interrupt) {
  SentenceQueue& q = *queue_;
  {
    std::lock_guard lock(q.m_);
    if (q.failed_ || q.finishing_) return;
    if (interrupt) q.pending_.clear();
    q.pending_.push_back({std::string(utf8), interrupt});
  }
  q.wake_.notify_one();
}

std::string SpeechWorker::Finish(std::chrono::milliseconds letGo, const char* silent,
                                 const char* cutOff) {
  SentenceQueue& q = *queue_;
  std::string notice;
  bool done = false;
  {
    std::unique_lock lock(q.m_);
    if (q.finishing_ && !thread_.joinable()) return "";
    q.finishing_ = true;
    q.wake_.notify_one();
    done = q.done_.wait_for(lock, letGo, [&] { return q.threadDone_; });
    notice = q.notice_;
    // Still connecting, or still waiting for an answer, after all this time.
    if (!done && notice.empty()) notice = q.spoke_ ? cutOff : silent;
  }
  if (thread_.joinable()) {
    // A service that never answers keeps its thread: the process is ending anyway.
    if (done) {
      thread_.join();
    } else {
      thread_.detach();
    }
  }
  return notice;
}
