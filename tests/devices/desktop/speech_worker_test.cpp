// The queue and thread both desktop speakers hand their sentences through, with a
// service of the test's own on the thread: what it is given, and the line the end of
// the run gives for a service that failed or never finished.
#include "devices/desktop/speech_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What the test's service was given, kept alive by its thread too.
struct Heard {
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  std::vector<std::string> sentences;
  // The service has reached the state its case is about.
  std::promise<void> ready;
};

TEST(SpeechWorker, AnInterruptDropsWhatWaitsAndTheRestIsTakenInOrder) {
  const auto heard = std::make_shared<Heard>();
  SpeechWorker worker;
  worker.Start(
      [](std::shared_ptr<SentenceQueue> queue, std::shared_ptr<Heard> h) {
        h->open.wait();
        Sentence next;
        while (queue->Next(next)) {
          h->sentences.push_back((next.interrupt ? "!" : "") + next.text);
          queue->Spoke();
        }
        queue->Done();
      },
      heard);
  worker.Speak("egy", false);
  worker.Speak("kettő", false);
  worker.Speak("három", true);
  worker.Speak("négy", false);
  heard->gate.set_value();
  EXPECT_EQ(worker.Finish(4s, "silent", "cut off"), "");
  EXPECT_EQ(heard->sentences, (std::vector<std::string>{"!három", "négy"}));
  EXPECT_EQ(worker.Finish(4s, "silent", "cut off"), "") << "a second end says nothing";
}

TEST(SpeechWorker, TheEndOfTheRunNamesAServiceThatFailedOrNeverFinished) {
  enum Service { kFails, kHangsBeforeTakingOne, kHangsAfterTakingOne };
  const struct {
    Service service;
    const char* cutOff;
    const char* line;
  } cases[] = {
      {kFails, "cut off", "failed"},
      {kHangsBeforeTakingOne, "cut off", "silent"},
      {kHangsAfterTakingOne, "cut off", "cut off"},
      {kHangsAfterTakingOne, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto heard = std::make_shared<Heard>();
    SpeechWorker worker;
    worker.Speak("egy", false);
    worker.Start(
        [](std::shared_ptr<SentenceQueue> queue, std::shared_ptr<Heard> h, Service service) {
          Sentence next;
          if (service == kFails) {
            queue->Fail("failed");
            while (queue->Next(next)) h->sentences.push_back(next.text);
            queue->Done();
            h->ready.set_value();
            return;
          }
          if (service == kHangsAfterTakingOne && queue->Next(next)) queue->Spoke();
          h->ready.set_value();
          h->open.wait();
          queue->Done();
        },
        heard, c.service);
    heard->ready.get_future().wait();
    EXPECT_EQ(worker.Finish(100ms, "silent", c.cutOff), c.line);
    EXPECT_EQ(worker.Finish(100ms, "silent", c.cutOff), "") << "said once";
    // The thread left behind ends on its own.
    heard->gate.set_value();
    EXPECT_TRUE(heard->sentences.empty());
  }
}

}  // namespace
