// The desktop tone mixer without a sound card: its fill function called as an audio
// callback would call it, with start and stop edges stamped between callbacks. Each
// edge must land on its sample, whatever the buffer size.
#include "devices/desktop/tone_mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kRate = 44100;

struct Heard {
  std::int64_t start = -1, stop = -1;  // first sounding sample, one past the last
  int signChanges = 0;
  int firstLevel = 0, lastLevel = 0, peak = 0;
};

// The single run of sounding samples in the output.
Heard Listen(const std::vector<std::int16_t>& out) {
  Heard h;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == 0) continue;
    if (h.start < 0) {
      h.start = static_cast<std::int64_t>(i);
      h.firstLevel = std::abs(out[i]);
    } else if (h.stop != static_cast<std::int64_t>(i)) {
      ADD_FAILURE() << "a gap inside the tone at sample " << h.stop;
    } else if ((out[i] > 0) != (out[i - 1] > 0)) {
      ++h.signChanges;
    }
    h.stop = static_cast<std::int64_t>(i) + 1;
    h.lastLevel = std::abs(out[i]);
    h.peak = std::max(h.peak, std::abs(int{out[i]}));
  }
  return h;
}

// Runs callbacks of `buffer` samples, the k-th one at start + k buffers (plus jitter),
// and pushes each edge just before the first callback that follows its stamp.
struct Callbacks {
  int buffer;
  std::uint64_t firstCallback;  // when the device's first callback comes
  std::uint64_t jitterMicros;   // callbacks come up to this much late
  std::vector<std::pair<int, std::uint64_t>> edges;  // hz (0 stops), stamp
  std::int64_t samples;
  // One callback, the first at or after this moment, comes this much late.
  std::uint64_t lateFrom = 0, lateMicros = 0;
};

std::vector<std::int16_t> Play(const Callbacks& run, ToneMixer& mixer) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(run.samples + run.buffer));
  std::mt19937 random(7);
  std::size_t next = 0;
  for (std::int64_t at = 0; at < run.samples; at += run.buffer) {
    const std::uint64_t due =
        run.firstCallback + static_cast<std::uint64_t>(at) * 1000000 / kRate;
    std::uint64_t now = due + (run.jitterMicros ? random() % run.jitterMicros : 0);
    if (run.lateMicros && due >= run.lateFrom && due < run.lateFrom + run.buffer * 1000000ull / kRate)
      now += run.lateMicros;
    while (next < run.edges.size() && run.edges[next].second <= now) {
      mixer.Push(run.edges[next].first, run.edges[next].second);
      ++next;
    }
    mixer.Fill(out.data() + at, run.buffer, now);
  }
  return out;
}

TEST(ToneMixer, EachEdgeLandsOnItsSampleAndTheLengthIsExactWhateverTheBuffer) {
  struct Case {
    int buffer;
    std::uint64_t startStamp;  // after the first callback at 0
    int ms;
    int hz;
  };
  const Case cases[] = {
      {441, 50000, 70, 500},     {441, 53217, 300, 150},  {512, 50000, 70, 500},
      {512, 61111, 300, 150},    {64, 20001, 70, 500},    {1024, 100999, 300, 150},
      {4096, 200000, 70, 500},   {4096, 291234, 300, 150}, {256, 5, 70, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "buffer " << c.buffer << ", start at " << c.startStamp
                                      << " us, " << c.ms << " ms");
    ToneMixer mixer(kRate, c.buffer);
    const std::uint64_t stopStamp = c.startStamp + c.ms * 1000ull;
    const Callbacks run{c.buffer, 0, 0, {{c.hz, c.startStamp}, {0, stopStamp}}, kRate};
    const Heard h = Listen(Play(run, mixer));
    // Every stamp shows up a constant latency later, so start and stop move alike.
    const std::int64_t expectedStart =
        static_cast<std::int64_t>((c.startStamp * kRate + 500000) / 1000000) +
        mixer.LatencySamples();
    EXPECT_NEAR(h.start, expectedStart, 1);  // the callbacks' moments are whole microseconds
    EXPECT_EQ(h.stop - h.start, c.ms * kRate / 1000);
    // The pitch: two sign changes per period.
    EXPECT_NEAR(h.signChanges, 2 * c.hz * c.ms / 1000, 2);
    // Rise and fall without a click: the first and last samples are the quietest.
    EXPECT_LE(h.firstLevel, ToneMixer::kAmplitude / mixer.RampSamples() + 1);
    EXPECT_LE(h.lastLevel, ToneMixer::kAmplitude / mixer.RampSamples() + 1);
    EXPECT_EQ(h.peak, ToneMixer::kAmplitude);
  }
}

TEST(ToneMixer, CallbacksThatComeLateNeverChangeTheLength) {
  for (int buffer : {441, 512, 1024}) {
    SCOPED_TRACE(::testing::Message() << "buffer " << buffer);
    const std::int64_t stamped = 123456ll * kRate / 1000000;
    {
      // Every callback up to 4 ms late: the edges move by less than that.
      ToneMixer mixer(kRate, buffer);
      const Callbacks run{buffer, 0, 4000, {{150, 123456}, {0, 423456}}, kRate};
      const Heard h = Listen(Play(run, mixer));
      EXPECT_EQ(h.stop - h.start, 13230);
      EXPECT_GE(h.start, stamped + mixer.LatencySamples() - 4000 * kRate / 1000000 - 1);
      EXPECT_LE(h.start, stamped + mixer.LatencySamples() + 1);
    }
    {
      // The callback that finds the start comes 20 ms late, the rest on time: the
      // start stays where its stamp puts it, give or take the 1 % a callback that
      // the clock allows a device slower than itself.
      ToneMixer mixer(kRate, buffer);
      const Callbacks run{buffer, 0, 0, {{150, 123456}, {0, 423456}}, kRate, 123456, 20000};
      const Heard h = Listen(Play(run, mixer));
      EXPECT_EQ(h.stop - h.start, 13230);
      EXPECT_NEAR(h.start, stamped + mixer.LatencySamples(), buffer / 100 + 2);
    }
  }
}

TEST(ToneMixer, AToneThatWaitedForTheDeviceStartsAtOnceAndKeepsItsLength) {
  // The device's first callback comes 40 ms after the tone was asked for.
  ToneMixer mixer(kRate, 441);
  const Callbacks run{441, 40000, 0, {{500, 0}, {0, 70000}}, kRate / 2};
  const Heard h = Listen(Play(run, mixer));
  EXPECT_EQ(h.start, 0);
  EXPECT_EQ(h.stop - h.start, 3087);
}

TEST(ToneMixer, TonesBackToBackKeepTheirOrderAndLengthsAndTheMixerFallsSilent) {
  ToneMixer mixer(kRate, 512);
  // A tone started while another sounds ends that one at the same stamp.
  const Callbacks run{512, 0, 0, {{500, 10000}, {0, 80000}, {150, 80000}, {300, 200000}, {0, 270000}},
                kRate};
  const std::vector<std::int16_t> out = Play(run, mixer);
  const std::int64_t first = 10000ll * kRate / 1000000 + mixer.LatencySamples();
  const std::int64_t edges[] = {first, first + 3087, first + 3087 + 5292,
                                first + 3087 + 5292 + 3087};
  const int quiet = ToneMixer::kAmplitude / mixer.RampSamples() + 1;
  EXPECT_EQ(out[edges[0] - 1], 0);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(::testing::Message() << "tone " << i);
    // Each tone rises from its first sample and has fallen by its last.
    EXPECT_NE(out[edges[i]], 0);
    EXPECT_LE(std::abs(out[edges[i]]), quiet);
    EXPECT_EQ(std::abs(out[edges[i] + mixer.RampSamples()]), ToneMixer::kAmplitude);
    EXPECT_NE(out[edges[i + 1] - 1], 0);
    EXPECT_LE(std::abs(out[edges[i + 1] - 1]), quiet);
  }
  EXPECT_EQ(out[edges[3]], 0);
  EXPECT_TRUE(mixer.Silent());
  EXPECT_EQ(Listen({out.begin() + edges[3], out.end()}).start, -1);
}

TEST(ToneMixer, AStopWithoutAToneAndAStopThatComesLateAreHarmless) {
  ToneMixer mixer(kRate, 512);
  mixer.Push(0, 0);
  std::vector<std::int16_t> out(512);
  mixer.Fill(out.data(), 512, 1000);
  EXPECT_EQ(Listen(out).start, -1);
  EXPECT_TRUE(mixer.Silent());

  // The stop is stamped in time but reaches the mixer after its fall should have
  // begun: the tone fades out from there, a little long, never cut off with a click.
  mixer.Push(500, 20000);
  std::vector<std::int16_t> late(kRate / 2);
  std::uint64_t now = 20000;
  for (int at = 0; at + 512 <= static_cast<int>(late.size()); at += 512, now += 11610) {
    if (at == 512 * 12) mixer.Push(0, 30000);
    mixer.Fill(late.data() + at, 512, now);
  }
  const Heard h = Listen(late);
  EXPECT_GT(h.stop - h.start, 441);
  EXPECT_LE(h.lastLevel, ToneMixer::kAmplitude / mixer.RampSamples() + 1);
  EXPECT_TRUE(mixer.Silent());
}

}  // namespace
