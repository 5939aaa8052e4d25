#include "files/appendfile.h"

namespace appendfile::detail {

int AppendedBytes(std::uint64_t oldSize, std::string_view line, std::string_view firstLines,
                  const std::function<int(char& last)>& readLast, std::string& bytes) {
  bytes.clear();
  if (oldSize == 0) {
    bytes.append(firstLines);
  } else if (!line.empty()) {
    char last = '\n';
    if (const int error = readLast(last)) return error;
    if (last == '\r')  // a line ended by CR alone, as some programs save
      bytes.append("\n");
    else if (last != '\n')
      bytes.append("\r\n");
  }
  bytes.append(line);
  return 0;
}

}  // namespace appendfile::detail
