#include "devices/desktop/tone_mixer.h"

#include <algorithm>

ToneMixer::ToneMixer(int rate, int bufferSamples)
    : rate_(rate),
      // A 2 ms rise and fall keep the square wave from clicking.
      ramp_(std::max(1, rate / 500)),
      // An edge stamped just after one callback is placed in the next buffer with the
      // fall of a stop still ahead of it, and 5 ms to spare for a callback that comes
      // late or a device that takes its samples a little early.
      latency_(bufferSamples + ramp_ + rate / 200),
      creepMicros_(std::max<std::int64_t>(1, bufferSamples * 10000ll / rate)) {}

void ToneMixer::Restart() {
  position_ = 0;
  anchored_ = false;
  edgeCount_ = 0;
  toneCount_ = 0;
  lastPushedStart_ = false;
  droppedStart_ = false;
}

void ToneMixer::Push(int hz, std::uint64_t micros) {
  if (hz > 0) {
    if (lastPushedStart_) Push(0, micros);
    lastPushedStart_ = true;
    // A start is taken only with room left for its stop. The queue fills only when
    // the callback has stopped running; then the tone is lost, not the order.
    droppedStart_ = edgeCount_ + 2 > kCapacity;
    if (droppedStart_) return;
  } else {
    if (!lastPushedStart_) return;
    lastPushedStart_ = false;
    if (droppedStart_) {
      droppedStart_ = false;
      return;
    }
  }
  edges_[edgeCount_++] = {hz, micros};
}

std::int64_t ToneMixer::Samples(std::uint64_t micros) const {
  return static_cast<std::int64_t>((micros * static_cast<std::uint64_t>(rate_) + 500000) / 1000000);
}

void ToneMixer::Place(const Edge& edge) {
  if (edge.hz > 0) {
    if (toneCount_ == kCapacity) return;
    // The stamp's sample, a constant latency on. One that would fall on samples
    // already written (a device that has only just opened) starts now, and its stop
    // moves with it: the length stays.
    const std::int64_t since = static_cast<std::int64_t>(edge.micros) - anchorMicros_;
    std::int64_t start = (since >= 0 ? Samples(static_cast<std::uint64_t>(since))
                                     : -Samples(static_cast<std::uint64_t>(-since))) +
                         latency_;
    start = std::max(start, position_);
    if (toneCount_ > 0) start = std::max(start, tones_[toneCount_ - 1].stop);
    tones_[toneCount_++] = {edge.hz, start, kOpen, edge.micros};
    return;
  }
  if (toneCount_ == 0 || tones_[toneCount_ - 1].stop != kOpen) return;
  Tone& tone = tones_[toneCount_ - 1];
  const std::uint64_t length = edge.micros > tone.startMicros ? edge.micros - tone.startMicros : 0;
  std::int64_t stop = tone.start + Samples(length);
  // A stop that comes too late for its fall (the samples before it are already
  // written at full level) fades from here instead.
  if (tone.start < position_ && stop < position_ + ramp_) stop = position_ + ramp_;
  tone.stop = stop;
}

std::int16_t ToneMixer::Sample(const Tone& tone, std::int64_t at) const {
  const std::int64_t k = at - tone.start;
  const std::int64_t envelope = std::min<std::int64_t>({ramp_, k + 1, tone.stop - at});
  const int level = static_cast<int>(kAmplitude * envelope / ramp_);
  const bool high = (k * 2 * tone.hz / rate_) % 2 == 0;
  return static_cast<std::int16_t>(high ? level : -level);
}

void ToneMixer::Fill(std::int16_t* out, int samples, std::uint64_t nowMicros) {
  const std::int64_t due = static_cast<std::int64_t>(nowMicros) -
                           static_cast<std::int64_t>(static_cast<std::uint64_t>(position_) *
                                                     1000000 / static_cast<std::uint64_t>(rate_));
  anchorMicros_ = anchored_ ? std::min(due, anchorMicros_ + creepMicros_) : due;
  anchored_ = true;
  for (std::size_t i = 0; i < edgeCount_; ++i) Place(edges_[i]);
  edgeCount_ = 0;
  for (int i = 0; i < samples; ++i) {
    const std::int64_t at = position_ + i;
    while (toneCount_ > 0 && tones_[0].stop <= at) {
      std::copy(tones_.begin() + 1, tones_.begin() + toneCount_, tones_.begin());
      --toneCount_;
    }
    out[i] = toneCount_ > 0 && at >= tones_[0].start ? Sample(tones_[0], at) : 0;
  }
  position_ += samples;
}

bool ToneMixer::Silent() const {
  return edgeCount_ == 0 && (toneCount_ == 0 || tones_[toneCount_ - 1].stop <= position_);
}
