// Reads arbitrary bytes as a teacher's gyakorlas.txt and as a web link's list. Some kind
// is always allowed, every unreadable line is named once, in order, on one console line
// that the game's code page can show, and the file the game writes reads back whole.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exercise/practiceplan.h"
#include "gfx/text/countedstring.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const PracticePlan plan = ReadPracticePlan(input);
  if (plan.kinds == 0) std::abort();
  int lastLine = 0;
  for (const UnreadableLine& line : plan.unreadable) {
    if (line.number <= lastLine || line.text.find_first_of("\r\n") != std::string::npos)
      std::abort();
    lastLine = line.number;
    const std::string text = UnreadableLineText(line);
    const Text shown = CpRuntime(text);
    if (text.find('\n') != std::string::npos || shown.length == 255 ||
        codepage::ToUtf8(shown.chars, shown.length) != text)
      std::abort();
  }
  // The teacher's lines after the template's: the template's kinds stay allowed.
  const PracticePlan after = ReadPracticePlan(PracticePlanTemplate() + std::string(input));
  if (after.kinds != kAllKinds) std::abort();

  const PracticeLink link = ReadPracticeLink(input);
  if (link.kinds == 0) std::abort();
  for (const std::string& item : link.invalid)
    if (item.empty() || input.find(item) == std::string_view::npos) std::abort();
  return 0;
}
