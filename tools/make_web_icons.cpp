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

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "icon_art.h"

namespace {

// The web's icons keep their strokes and shadow in proportion at every size.
IconStyle WebStyle(int n, double figure, bool framed) {
  const int twentyFourth = std::max(1, n / 24);
  const int fortyEighth = std::max(1, n / 48);
  return {figure, framed, fortyEighth, fortyEighth, twentyFourth, false};
}

IconImage Drawn(int n, double figure, bool framed) {
  return DrawIcon(n, WebStyle(n, figure, framed));
}

}  // namespace

// An RGBA PNG written with node's own zlib: no library beyond what the build runs on.
// The formatter does not know JavaScript.
// clang-format off
EM_JS(int, WritePng, (const char* path, const std::uint8_t* rgba, int size), {
  const zlib = require('zlib');
  const fs = require('fs');
  const crcTable = new Int32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    crcTable[n] = c;
  }
  const crc = (bytes) => {
    let c = -1;
    for (const b of bytes) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
    return (c ^ -1) >>> 0;
  };
  const chunk = (type, data) => {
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
    HEAPU8.subarray(rgba + y * size * 4, rgba + (y + 1) * size * 4).forEach((v, i) => {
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
// clang-format on

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_web_icons OUTPUT_FOLDER\n");
    return 1;
  }
  const std::string folder = argv[1];
  if (!StartIconCanvas()) return 1;
  // A launcher's mask may leave only the circle of 40 % radius around the middle.
  constexpr double kFigure = 0.62;
  constexpr double kMaskedFigure = 0.42;
  struct Output {
    const char* name;
    IconImage image;
  };
  const Output outputs[] = {
      {"icon-192.png", Drawn(192, kFigure, true)},
      {"icon-512.png", MagnifyIcon(Drawn(256, kFigure, true), 512)},
      {"icon-maskable-192.png", Drawn(192, kMaskedFigure, false)},
      {"icon-maskable-512.png", MagnifyIcon(Drawn(256, kMaskedFigure, false), 512)},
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
