// The software rasteriser: drawing with the names and argument orders of a classic
// 16-colour PC graphics interface into a 640 x 480 index framebuffer, the palette the
// indices show, and the text style that OutTextXY (gfx/text/strokefont.h) draws in.
// It knows no device: the platform shows the frame.
#pragma once

#include <cstdint>

#include "gfx/screen.h"

constexpr std::uint8_t SolidFill = 1;
constexpr std::uint8_t TriplexFont = 1;
constexpr std::uint8_t HorizDir = 0;
constexpr std::uint8_t LeftText = 0;
constexpr std::uint8_t CenterText = 1;
constexpr std::uint8_t RightText = 2;
constexpr std::uint8_t BottomText = 0;
constexpr std::uint8_t TopText = 2;

void SetRGBPalette(std::int16_t colorRegister, std::int16_t red, std::int16_t green,
                   std::int16_t blue);
void SetColor(std::uint8_t color);
std::uint8_t GetColor();
void SetFillStyle(std::uint8_t pattern, std::uint8_t color);
void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void Circle(std::int16_t x, std::int16_t y, std::int16_t radius);
void Arc(std::int16_t x, std::int16_t y, std::int16_t startAngle, std::int16_t endAngle,
         std::int16_t radius);
void FillEllipse(std::int16_t x, std::int16_t y, std::int16_t xRadius, std::int16_t yRadius);
void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t color);
std::uint8_t GetPixel(std::int16_t x, std::int16_t y);
void SetTextStyle(std::uint8_t font, std::uint8_t direction, std::uint8_t charSize);
void SetTextJustify(std::uint8_t horiz, std::uint8_t vert);
// The text style and justification as SetTextStyle and SetTextJustify left them.
struct TextStyle {
  std::uint8_t font, direction, charSize, justifyH, justifyV;
};
TextStyle CurrentTextStyle();

// A line in a colour, both end points included, on plain ints so that the stroked
// font's points beyond the 16-bit range do not wrap around; clipped at the screen's
// edge.
void DrawClippedLine(int x1, int y1, int x2, int y2, std::uint8_t colour);

// The framebuffer (row-major colour indices) and the 6-bit RGB of a colour index as
// it shows now; for devices, tests and benchmarks.
const std::uint8_t* FrameBuffer();
struct Rgb6 {
  std::uint8_t r, g, b;
};
Rgb6 IndexColour(std::uint8_t index);
// Palette register p(i) that colour index i shows.
std::uint8_t PaletteRegisterOf(std::uint8_t index);
// 6-bit VGA level to 8-bit: 63 -> 255, 21 -> 85.
constexpr std::uint8_t Expand6To8(std::uint8_t v) {
  return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

// Every pixel to colour 0.
void ClearFrame();
// The mode's start colours of the 64 EGA registers; the others start black.
void ResetPalette();
// Drawing and fill colour 15, solid fill, the default text style and justification.
void ResetDrawingStyle();
// Frame, palette and style as at program start.
void ResetRaster();
// Whether the frame or the palette changed since the last call: what is shown is due
// again.
bool TakeFrameChanged();
