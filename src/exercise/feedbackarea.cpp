#include "exercise/feedbackarea.h"

#include "gfx/colours.h"
#include "gfx/text/bitmapfont.h"
#include "platform/platform.h"

namespace {

// The shadow of the first line reaches a row above it and a column right of its end.
constexpr std::int16_t kClearTop = 373;
constexpr std::int16_t kClearBottom = 408;

std::uint8_t ColourOf(FeedbackKind kind) {
  switch (kind) {
    case FeedbackKind::Hint:
      return colour::kYellow;
    case FeedbackKind::WrongPick:
      return colour::kWhite;
    case FeedbackKind::Pair:
      return colour::kGreen;
  }
  return colour::kWhite;
}

}  // namespace

void ShowFeedback(const FeedbackLines& lines, FeedbackKind kind) {
  SetFillStyle(SolidFill, colour::kDarkGreen);
  Bar(0, kClearTop, kScreenWidth - 1, kClearBottom);
  SetColor(ColourOf(kind));
  for (int i = 0; i < lines.count && i < kFeedbackLineCount; ++i) {
    Text shown;
    for (int k = 0; k < lines.line[i].length && k < kFeedbackColumns; ++k)
      shown.Append(lines.line[i].chars[k]);
    DrawShadowText(kFeedbackX, kFeedbackY[i], shown);
  }
}
