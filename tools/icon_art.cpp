/*
 * Renders a small square icon by drawing the title's figure into the shared framebuffer through
 * the game's own graphics calls, then copying the top-left n by n pixels out as RGBA.
 * StartIconCanvas must succeed before DrawIcon is called, since it installs the silent device and
 * sets the graphics mode and palette. MagnifyIcon works on a finished image alone and needs no
 * canvas.
 */
#include "icon_art.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/colours.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "shell/shell.h"

namespace {

// Draws into the framebuffer and shows nothing.
class OffscreenDevice final : public Device {
 public:
  bool OpenDisplay() override { return true; }
  void CloseDisplay() override {}
  void Present(const std::uint8_t*, const Rgb8 (&)[16]) override {}
  std::uint64_t NowMicros() override { return 0; }
  void Wait(std::uint64_t, bool) override {}
  void StartTone(int) override {}
  void StopTone(std::uint64_t) override {}
  void WriteConsole(std::string_view) override {}
  [[noreturn]] void Exit(int code) override { std::exit(code); }
};

std::int16_t I16(int v) { return static_cast<std::int16_t>(v); }

}  // namespace

bool StartIconCanvas() {
  // Static, so the pointer handed to the platform stays valid after this function returns.
  static OffscreenDevice device;
  PlatformUseDevice(&device);
  std::int16_t driver = VGA;
  std::int16_t mode = VGAHi;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) return false;
  SetGamePalette();
  return true;
}

IconImage DrawIcon(int n, const IconStyle& style) {
  // The canvas is shared between calls, so the previous icon has to be wiped first.
  ClearDevice();
  const int last = n - 1;
  if (style.framed) {
    SetFillStyle(SolidFill, colour::kYellow);
    Bar(0, 0, I16(last), I16(last));
    SetFillStyle(SolidFill, colour::kBlack);
    // Black over yellow leaves a frame: with n 32 and border 2, yellow fills 0 to 31 and black 2
    // to 29.
    Bar(I16(style.border), I16(style.border), I16(last - style.border), I16(last - style.border));
  }
  // The stroked font's figures are 21 units high at 14/15 * size/4 pixels a unit.
  const int charSize = std::max(1, static_cast<int>(n * style.figure / (21 * 14.0 / 15.0 / 4.0)));
  SetTextStyle(TriplexFont, HorizDir, static_cast<std::uint8_t>(charSize));
  SetTextJustify(CenterText, CenterText);
  static constexpr Text kFigure = Cp("2");
  struct Layer {
    std::uint8_t colour;
    int dx, dy;
  };
  // The shadow first, up and to the right, as the title draws it.
  const int middle = n / 2 - style.pen / 2;
  for (const Layer& layer :
       {Layer{colour::kBrown, style.shadow, -style.shadow}, Layer{colour::kLightRed, 0, 0}}) {
    SetColor(layer.colour);
    // Repeating the text at each offset of a pen by pen square thickens its strokes.
    for (int i = 0; i < style.pen; ++i)
      for (int j = 0; j < style.pen; ++j)
        OutTextXY(I16(middle + layer.dx + i), I16(middle + layer.dy + j), kFigure);
  }

  IconImage image;
  image.size = n;
  image.rgba.resize(static_cast<std::size_t>(n) * n * 4);
  const std::uint8_t* frame = FrameBuffer();
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const Rgb6 c = IndexColour(frame[y * kScreenWidth + x]);
      // Rounding clears just the four outermost corner pixels.
      const bool corner = style.roundCorners && (x == 0 || x == last) && (y == 0 || y == last);
      std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(y) * n + x) * 4];
      out[0] = Expand6To8(c.r);
      out[1] = Expand6To8(c.g);
      out[2] = Expand6To8(c.b);
      out[3] = corner ? 0 : 255;
    }
  return image;
}

IconImage MagnifyIcon(const IconImage& from, int n) {
  IconImage image;
  image.size = n;
  image.rgba.resize(static_cast<std::size_t>(n) * n * 4);
  // Nearest-pixel scaling by a whole factor; n must be a non-zero multiple of from.size. From 16
  // to 48 the factor is 3, so columns 3 to 5 repeat source column 1.
  const int factor = n / from.size;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      for (int k = 0; k < 4; ++k)
        image.rgba[(static_cast<std::size_t>(y) * n + x) * 4 + k] =
            from.rgba[(static_cast<std::size_t>(y / factor) * from.size + x / factor) * 4 + k];
  return image;
}
