// Where the game's 640 x 480 picture lands in a window or a page: one rule for every
// device, as a pure function of the output's size in pixels.
//
// The largest whole multiple of the picture is taken when it covers at least 80 % of
// the output's smaller side: every game pixel then has the same size. Otherwise the
// picture fills the largest exact 4:3 size that fits, drawn nearest neighbour. A
// portrait output shows it at the top, where the room below stays free (the page's
// bar, a system keyboard); a landscape one in the middle. Black around it.
#pragma once

#include "gfx/screen.h"

struct PictureLayout {
  int x, y, width, height;
  int scale;  // the whole multiple, or 0 when the picture is scaled to fit
};

constexpr PictureLayout FitPicture(int outputWidth, int outputHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) return {0, 0, 0, 0, 0};
  const bool portrait = outputHeight > outputWidth;
  const int byWidth = outputWidth / kScreenWidth;
  const int byHeight = outputHeight / kScreenHeight;
  const int whole = byWidth < byHeight ? byWidth : byHeight;
  const int smallerSide = portrait ? outputWidth : outputHeight;
  const int covered = whole * (portrait ? kScreenWidth : kScreenHeight);
  PictureLayout p{0, 0, 0, 0, 0};
  if (whole >= 1 && covered * 5 >= smallerSide * 4) {
    p = {0, 0, kScreenWidth * whole, kScreenHeight * whole, whole};
  } else {
    const int byWidth4 = outputWidth / 4;
    const int byHeight3 = outputHeight / 3;
    const int unit = byWidth4 < byHeight3 ? byWidth4 : byHeight3;
    p = {0, 0, 4 * unit, 3 * unit, 0};
    if (p.width % kScreenWidth == 0) p.scale = p.width / kScreenWidth;
  }
  p.x = (outputWidth - p.width) / 2;
  p.y = portrait ? 0 : (outputHeight - p.height) / 2;
  return p;
}

// The game pixel under an output pixel, as the nearest-neighbour scaling shows it;
// false outside the picture.
constexpr bool GamePixelAt(const PictureLayout& p, int outX, int outY, int& gameX, int& gameY) {
  if (p.width <= 0 || outX < p.x || outY < p.y || outX >= p.x + p.width || outY >= p.y + p.height)
    return false;
  gameX = static_cast<int>(static_cast<long long>(outX - p.x) * kScreenWidth / p.width);
  gameY = static_cast<int>(static_cast<long long>(outY - p.y) * kScreenHeight / p.height);
  return true;
}
