// Helpers shared by the exercise tests: scripted random draws, readable texts and glyph
// checks on the framebuffer. Key scripts computed from a board are in support/play.h.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "exercise/card.h"
#include "exercise/random.h"
#include "gfx/text/bitmapfont.h"
#include "gfx/text/codepage.h"
#include "platform/platform.h"
#include "support/headless_device.h"
#include "support/play.h"

inline std::string Utf8(TextView text) { return codepage::ToUtf8(text.chars, text.length); }

// A list of expected draws, each of a type (real, or integer with its n) and the value
// it returns. A draw of another type or n than the next one listed, or one beyond the
// end, is recorded as a mismatch and returns 0.
class ScriptedDraws : public RandomSource {
 public:
  ScriptedDraws& Real(double value) {
    draws_.push_back({0, 0, value});
    return *this;
  }
  ScriptedDraws& Int(std::int16_t n, std::int16_t value) {
    draws_.push_back({1, n, static_cast<double>(value)});
    return *this;
  }

  std::int16_t Int(std::int16_t n) override {
    const Draw* d = Take(1, n);
    return d ? static_cast<std::int16_t>(d->value) : 0;
  }
  double Real() override {
    const Draw* d = Take(0, 0);
    return d ? d->value : 0.0;
  }

  std::size_t Used() const { return next_; }
  std::size_t Listed() const { return draws_.size(); }
  const std::vector<std::string>& Mismatches() const { return mismatches_; }

 private:
  struct Draw {
    int type;  // 0 real, 1 integer
    std::int16_t n;
    double value;
  };
  const Draw* Take(int type, std::int16_t n) {
    const std::size_t index = next_++;
    const std::string asked = type == 0 ? "Real" : "Int(" + std::to_string(n) + ")";
    if (index >= draws_.size()) {
      mismatches_.push_back("draw " + std::to_string(index) + " " + asked + " beyond the list");
      return nullptr;
    }
    const Draw& d = draws_[index];
    if (d.type != type || d.n != n) {
      mismatches_.push_back("draw " + std::to_string(index) + " " + asked + " where " +
                            (d.type == 0 ? "Real" : "Int(" + std::to_string(d.n) + ")") +
                            " was listed");
    }
    return &d;
  }
  std::vector<Draw> draws_;
  std::size_t next_ = 0;
  std::vector<std::string> mismatches_;
};

inline std::uint8_t FramePixel(int x, int y) { return FrameBuffer()[y * kScreenWidth + x]; }

inline bool GlyphBit(std::uint8_t code, int u, int k) {
  return (bitmapFont.bytes[code * kGlyphHeight + k] >> (7 - u)) & 1;
}

// True when the text's glyph pixels at (x, y) all have the colour and every other pixel
// of its cells is either shadow (0) or the background given; lists what differs.
inline ::testing::AssertionResult ShowsText(const std::uint8_t* frame, int x, int y, TextView text,
                                            std::uint8_t colour, std::uint8_t background) {
  for (int i = 0; i < text.length; ++i) {
    for (int k = 0; k < kGlyphHeight; ++k) {
      for (int u = 0; u < kGlyphWidth; ++u) {
        const int px = x + 8 * i + u, py = y + k;
        const std::uint8_t got = frame[py * kScreenWidth + px];
        const bool glyph = GlyphBit(text.chars[i], u, k);
        if (glyph ? got != colour : (got != 0 && got != background)) {
          return ::testing::AssertionFailure()
                 << "\"" << Utf8(text) << "\" at (" << x << ", " << y << "): pixel (" << px << ", "
                 << py << ") is " << int(got) << ", expected "
                 << (glyph ? std::to_string(colour) : "0 or " + std::to_string(background));
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult ShowsText(int x, int y, TextView text, std::uint8_t colour,
                                            std::uint8_t background) {
  return ShowsText(FrameBuffer(), x, y, text, colour, background);
}
