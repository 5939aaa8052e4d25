// Draws the program's icon with the game's own rasteriser and stroked font: the red
// "2" of the title with its brown shadow, on black inside a yellow frame like the
// menu buttons. Writes one PNG per size and a Windows .ico holding them.
//
//   make_icons OUTPUT_FOLDER
//
// gives OUTPUT_FOLDER/kalvora2-<N>.png for N = 16, 32, 48, 64, 128, 256 and
// OUTPUT_FOLDER/kalvora2.ico. The sizes up to 64 are drawn at their own size, where
// the triple strokes of the font close into solid figures; 128 and 256 are the 64
// one magnified by whole pixels, crisp as the game shows its frames.
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "icon_art.h"

namespace {

constexpr int kDrawnSizes[] = {16, 32, 48, 64};
constexpr int kMagnifiedSizes[] = {128, 256};
constexpr int kLargestDrawn = 64;

// Borders, shadow and pen grow with the size; the frame's corners are rounded off.
IconStyle DesktopStyle(int n) {
  return {0.68, true, n >= 48 ? 2 : 1, std::max(1, n / 32), std::max(1, n / 16), true};
}

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "make_icons: %s\n", message.c_str());
  std::exit(1);
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

std::vector<std::uint8_t> EncodePng(const IconImage& image) {
  std::vector<std::uint8_t> bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) Fail("libpng cannot start");
  if (setjmp(png_jmpbuf(png))) Fail("libpng failed");
  png_set_write_fn(png, &bytes, AppendBytes, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.size),
               static_cast<png_uint_32>(image.size), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (int y = 0; y < image.size; ++y)
    png_write_row(png, &image.rgba[static_cast<std::size_t>(y) * image.size * 4]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
    Fail("cannot write " + path);
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// An .ico whose entries are PNG images, as Windows reads them since Vista.
std::vector<std::uint8_t> EncodeIco(
    const std::vector<std::pair<int, std::vector<std::uint8_t>>>& pngs) {
  std::vector<std::uint8_t> out;
  PutLe(out, 0, 2);
  PutLe(out, 1, 2);  // icon
  PutLe(out, static_cast<std::uint32_t>(pngs.size()), 2);
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pngs.size());
  for (const auto& [size, png] : pngs) {
    out.push_back(static_cast<std::uint8_t>(size >= 256 ? 0 : size));  // 0 means 256
    out.push_back(static_cast<std::uint8_t>(size >= 256 ? 0 : size));
    out.push_back(0);  // no palette
    out.push_back(0);
    PutLe(out, 1, 2);   // planes
    PutLe(out, 32, 2);  // bits a pixel
    PutLe(out, static_cast<std::uint32_t>(png.size()), 4);
    PutLe(out, offset, 4);
    offset += static_cast<std::uint32_t>(png.size());
  }
  for (const auto& entry : pngs) out.insert(out.end(), entry.second.begin(), entry.second.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) Fail("usage: make_icons OUTPUT_FOLDER");
  const std::string folder = argv[1];
  if (!StartIconCanvas()) Fail("no graphics");

  std::vector<std::pair<int, std::vector<std::uint8_t>>> pngs;
  IconImage largest;
  for (const int n : kDrawnSizes) {
    const IconImage image = DrawIcon(n, DesktopStyle(n));
    if (n == kLargestDrawn) largest = image;
    pngs.emplace_back(n, EncodePng(image));
  }
  for (const int n : kMagnifiedSizes) pngs.emplace_back(n, EncodePng(MagnifyIcon(largest, n)));
  for (const auto& [n, png] : pngs)
    WriteFile(folder + "/kalvora2-" + std::to_string(n) + ".png", png);
  // Windows picks the nearest size from these.
  std::vector<std::pair<int, std::vector<std::uint8_t>>> ico;
  for (const auto& entry : pngs)
    if (entry.first != 128) ico.push_back(entry);
  WriteFile(folder + "/kalvora2.ico", EncodeIco(ico));
  return 0;
}
