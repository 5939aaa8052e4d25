// The program's icon drawn with the game's own rasteriser and stroked font: the red
// "2" of the title with its brown shadow, on black, inside a yellow frame like the
// menu buttons. Shared by the desktop icon tool and the web page's.
#pragma once

#include <cstdint>
#include <vector>

struct IconImage {
  int size = 0;
  std::vector<std::uint8_t> rgba;  // row by row, 4 bytes a pixel
};

struct IconStyle {
  double figure;      // the share of the size that the "2" stands high
  bool framed;        // the yellow outline around the edge
  int border;         // its width in pixels
  int shadow;         // how far the shadow lies up and to the right
  int pen;            // the one-pixel strokes drawn over a square pen this wide
  bool roundCorners;  // the frame's four corner pixels left clear
};

// Graphics mode with the game's palette on a device that shows nothing; false when
// graphics mode cannot be had.
bool StartIconCanvas();
// The icon at n x n pixels (n at most the framebuffer's height).
IconImage DrawIcon(int n, const IconStyle& style);
// Magnified by whole pixels to n x n, as crisp as the game shows its frames.
IconImage MagnifyIcon(const IconImage& from, int n);
