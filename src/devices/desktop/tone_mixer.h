// The desktop tones as samples. A tone's start and stop are stamped with the monotonic
// clock where the program asks for them; the audio callback places the start at the
// sample that lies a constant latency after its stamp, and the stop exactly the stamped
// length after the start, so a tone keeps its length whatever the buffer size or the
// moments the callback runs. No audio library here: the device's callback calls Fill.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class ToneMixer {
 public:
  // A tenth of full scale: a square wave is loud.
  static constexpr int kAmplitude = 3200;

  // rate: samples per second; bufferSamples: the samples of one callback.
  ToneMixer(int rate, int bufferSamples);

  // The device opened (again): its samples count from 0 and nothing sounds.
  void Restart();

  // Queues an edge stamped at `micros`: a tone of hz (> 0) starts, or with hz 0 the
  // tone stops. A start while a tone sounds stops that one first. The caller keeps
  // Push and Fill apart (the audio device's lock).
  void Push(int hz, std::uint64_t micros);

  // Writes the next `samples` samples (mono, signed 16-bit) for a callback that runs
  // at `nowMicros` on the same clock as the stamps.
  void Fill(std::int16_t* out, int samples, std::uint64_t nowMicros);

  // Nothing queued and nothing sounding: the device can close.
  bool Silent() const;

  // How far a stamp lies before the sample of its edge; and the rise and fall at each
  // end of a tone, inside its length.
  int LatencySamples() const { return latency_; }
  int RampSamples() const { return ramp_; }

 private:
  struct Edge {
    int hz;
    std::uint64_t micros;
  };
  struct Tone {
    int hz;
    std::int64_t start;
    std::int64_t stop;  // kOpen until its stop edge has come
    std::uint64_t startMicros;
  };
  static constexpr std::int64_t kOpen = INT64_MAX;
  static constexpr std::size_t kCapacity = 32;

  void Place(const Edge& edge);
  std::int64_t Samples(std::uint64_t micros) const;
  std::int16_t Sample(const Tone& tone, std::int64_t at) const;

  const int rate_;
  const int ramp_;
  const int latency_;
  std::int64_t position_ = 0;  // samples written since the device opened
  // The moment sample 0 stands for: taken from the callback that came soonest after
  // its samples were due, so one that runs late does not move the edges it places;
  // it creeps on a little at every callback to follow a device slower than the clock.
  std::int64_t anchorMicros_ = 0;
  bool anchored_ = false;
  const std::int64_t creepMicros_;
  // Edges not yet placed, oldest first.
  std::array<Edge, kCapacity> edges_{};
  std::size_t edgeCount_ = 0;
  bool lastPushedStart_ = false;
  bool droppedStart_ = false;  // its stop is dropped too
  // Placed tones still to play, oldest first.
  std::array<Tone, kCapacity> tones_{};
  std::size_t toneCount_ = 0;
};
