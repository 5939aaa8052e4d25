// What a results line tells about where and when it was written: the local time, the
// login name and the machine's name, as the host gives them (UTF-8).
#pragma once

#include <string>

namespace hostfacts {

// A moment of the local clock, with its offset from UTC in minutes (east positive).
struct LocalTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int offsetMinutes = 0;
};

LocalTime Now();
// The name of the user the program runs as; "" when the host tells none.
std::string LoginName();
// The machine's network name; "" when the host tells none.
std::string HostName();
// The path made absolute from the current folder, for telling the user where a file is.
std::string AbsolutePath(const std::string& path);

}  // namespace hostfacts
