// The name entry's field as the player sees it, for the tests of every screen that
// takes a name on it (the hall of fame's name entry, the class log's "Ki játszik?").
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "exercise/exercise_support.h"
#include "gfx/colours.h"
#include "gfx/text/countedstring.h"
#include "halloffame/nameentry.h"
#include "support/harness.h"

class NameFieldTest : public GraphicsTest {
 protected:
  // The left edge of the field's k-th character cell.
  static int CellX(int k) { return 288 + 8 * k; }

  // The name's characters in yellow, the red mark in the next cell, nothing after it.
  void ExpectNameField(const std::string& name) const {
    const int n = static_cast<int>(name.size());
    for (int k = 0; k < n; ++k) {
      CountedString<1> ch;
      ch.Append(static_cast<std::uint8_t>(name[k]));
      EXPECT_TRUE(ShowsText(CellX(k), 295, ch, colour::kYellow, colour::kNavy)) << "cell " << k;
    }
    EXPECT_TRUE(ShowsText(CellX(n), 295, Cp("?"), colour::kRed, colour::kNavy));
    for (int k = n + 1; k <= kMaxNameLength + 1; ++k)
      EXPECT_EQ(CountColour(CellX(k), 295, CellX(k) + 7, 311, colour::kNavy), 8 * 17)
          << "cell " << k;
  }
};
