// Draws the web page's icons with the game's own rasteriser and stroked font: the red
// "2" of the title with its brown shadow, on black inside a yellow frame like the menu
// buttons. Built with emscripten and run under node at build time:
//
//   node make_web_icons.js OUTPUT_FOLDER
//
// gives icon-192.png and icon-512.png, and the maskable icon-maskable-192.png and
// icon-maskable-512.png, whose figure keeps inside the central circle that a launcher's
// mask leaves and whose black runs to the edges. 512 is drawn at 256 and doubled by
// whole pixels, as crisp as the game shows its frames (the framebuffer is 480 high).
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/colours.h"
#include "gfx/device.h"
#include "gfx/platform.h"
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
  void StopTone() override {}
  void WriteConsole(std::string_view) override {}
  [[noreturn]] void Exit(int code) override { std::exit(code); }
};

struct Image {
  int size = 0;
  std::vector<std::uint8_t> rgba;
};

std::int16_t I16(int v) { return static_cast<std::int16_t>(v); }

// The icon at n x n in the framebuffer's corner. figure: the share of n that the "2"
// stands high; framed: the yellow outline of a menu button around the edge.
Image Draw(int n, double figure, bool framed) {
  ClearDevice();
  if (framed) {
    const int border = n / 48 > 1 ? n / 48 : 1;
    SetFillStyle(SolidFill, colour::kYellow);
    Bar(0, 0, I16(n - 1), I16(n - 1));
    SetFillStyle(SolidFill, colour::kBlack);
    Bar(I16(border), I16(border), I16(n - 1 - border), I16(n - 1 - border));
  }
  // The stroked font's figures are about 21 units high at 14/15 * size/4 pixels a unit.
  const int charSize = static_cast<int>(n * figure / (21 * 14.0 / 15.0 / 4.0));
  const int shadow = n / 48 > 1 ? n / 48 : 1;
  const int pen = n / 24 > 1 ? n / 24 : 1;  // one-pixel strokes drawn over a square pen
  SetTextStyle(TriplexFont, HorizDir, static_cast<std::uint8_t>(charSize));
  SetTextJustify(CenterText, CenterText);
  static constexpr Text kFigure = Cp("2");
  struct Layer {
    std::uint8_t colour;
    int dx, dy;
  };
  // The shadow first, up and to the right, as the title draws it.
  for (const Layer& layer :
       {Layer{colour::kBrown, shadow, -shadow}, Layer{colour::kLightRed, 0, 0}}) {
    SetColor(layer.colour);
    for (int i = 0; i < pen; ++i)
      for (int j = 0; j < pen; ++j)
        OutTextXY(I16(n / 2 - pen / 2 + layer.dx + i), I16(n / 2 - pen / 2 + layer.dy + j),
                  kFigure);
  }
  Image image;
  image.size = n;
  image.rgba.resize(static_cast<std::size_t>(n) * n * 4);
  const std::uint8_t* frame = FrameBuffer();
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const Rgb6 c = IndexColour(frame[y * kScreenWidth + x]);
      std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(y) * n + x) * 4];
      out[0] = Expand6To8(c.r);
      out[1] = Expand6To8(c.g);
      out[2] = Expand6To8(c.b);
      out[3] = 255;
    }
  return image;
}

Image Doubled(const Image& from) {
  Image image;
  image.size = from.size * 2;
  image.rgba.resize(static_cast<std::size_t>(image.size) * image.size * 4);
  for (int y = 0; y < image.size; ++y)
    for (int x = 0; x < image.size; ++x)
      for (int k = 0; k < 4; ++k)
        image.rgba[(static_cast<std::size_t>(y) * image.size + x) * 4 + k] =
            from.rgba[(static_cast<std::size_t>(y / 2) * from.size + x / 2) * 4 + k];
  return image;
}

}  // namespace

// An RGBA PNG written with node's own zlib: no library beyond what the build runs on.
EM_JS(int, WritePng, (const char* path, const std::uint8_t* rgba, int size), {
  const zlib = require('zlib');
  const fs = require('fs');
  const crcTable = new Int32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    crcTable[n] = c;
  }
  const crc = (bytes) = > {
    let c = -1;
    for (const b of bytes) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
    return (c ^ -1) >>> 0;
  };
  const chunk = (type, data) = > {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'latin1');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(Buffer.concat([ head.subarray(4), data ])), 0);
    return Buffer.concat([ head, data, tail ]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits a channel
  header[9] = 6;  // RGBA
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y) {
    rows[y * (size * 4 + 1)] = 0;  // no filter
    HEAPU8.subarray(rgba + y * size * 4, rgba + (y + 1) * size * 4).forEach((v, i) = > {
      rows[y * (size * 4 + 1) + 1 + i] = v;
    });
  }
  const png = Buffer.concat([
    Buffer.from([ 0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A ]), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(rows, {level : 9})), chunk('IEND', Buffer.alloc(0))
  ]);
  try {
    fs.writeFileSync(UTF8ToString(path), png);
    return 1;
  } catch (e) {
    return 0;
  }
});

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_web_icons OUTPUT_FOLDER\n");
    return 1;
  }
  const std::string folder = argv[1];
  static OffscreenDevice device;
  PlatformUseDevice(&device);
  std::int16_t driver = VGA;
  std::int16_t mode = VGAHi;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) return 1;
  SetGamePalette();
  // A launcher's mask may leave only the circle of 40 % radius around the middle.
  constexpr double kFigure = 0.62;
  constexpr double kMaskedFigure = 0.42;
  struct Output {
    const char* name;
    Image image;
  };
  const Output outputs[] = {
      {"icon-192.png", Draw(192, kFigure, true)},
      {"icon-512.png", Doubled(Draw(256, kFigure, true))},
      {"icon-maskable-192.png", Draw(192, kMaskedFigure, false)},
      {"icon-maskable-512.png", Doubled(Draw(256, kMaskedFigure, false))},
  };
  for (const Output& out : outputs) {
    const std::string path = folder + "/" + out.name;
    if (!WritePng(path.c_str(), out.image.rgba.data(), out.image.size)) {
      std::fprintf(stderr, "make_web_icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
