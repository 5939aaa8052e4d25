// The rows of a class log as the report reads them back, for the tests that play boards
// with the log on; a line the reader cannot take fails the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "classlog/logread.h"
#include "support/files.h"

inline std::vector<classlog::Row> LoggedRows(const std::string& path = "eredmenyek.csv") {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  std::vector<classlog::Row> rows;
  std::vector<int> bad;
  classlog::ReadLog(
      std::string(bytes.begin(), bytes.end()),
      [&rows](const classlog::ReadRow& r) { rows.push_back(r.row); }, bad);
  EXPECT_TRUE(bad.empty());
  return rows;
}
