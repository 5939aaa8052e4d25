// The include graph as the sources spell it: each folder includes only its own layer
// and the layers below it, and nothing shipped includes the test support.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Lower number, lower layer. exercise and halloffame sit side by side: the result
// screen leads into the hall of fame, never the other way. The class log sits on both.
const std::map<std::string, int> kLayer = {
    {"gfx", 0},      {"files", 0}, {"halloffame", 1}, {"exercise", 2},
    {"classlog", 3}, {"shell", 4}, {"devices", 5},
};

struct Include {
  std::string file, folder, target;
};

std::vector<Include> ReadIncludes() {
  std::vector<Include> all;
  const fs::path src = fs::path(KALVORA_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string rel = fs::relative(entry.path(), src).generic_string();
    const std::string folder = rel.substr(0, rel.find('/'));
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      // #include "folder/file.h"
      if (line.rfind("#include \"", 0) != 0) continue;
      const std::size_t slash = line.find('/', 10);
      if (slash == std::string::npos) continue;
      all.push_back({rel, folder, line.substr(10, slash - 10)});
    }
  }
  return all;
}

TEST(Layers, NoSourceIncludesAHigherLayerOrTheTestSupport) {
  const std::vector<Include> includes = ReadIncludes();
  ASSERT_GT(includes.size(), 50u);
  for (const Include& i : includes) {
    ASSERT_TRUE(kLayer.count(i.folder)) << i.file;
    ASSERT_TRUE(kLayer.count(i.target)) << i.file << " includes " << i.target << "/";
    EXPECT_LE(kLayer.at(i.target), kLayer.at(i.folder)) << i.file << " includes " << i.target;
  }
}

TEST(Layers, DevicesIncludeNoOtherDevice) {
  for (const Include& i : ReadIncludes()) {
    if (i.folder != "devices" || i.target != "devices") continue;
    const std::string own = i.file.substr(0, i.file.find('/', 8));
    SCOPED_TRACE(i.file);
    std::ifstream in(fs::path(KALVORA_SOURCE_DIR) / "src" / i.file);
    for (std::string line; std::getline(in, line);) {
      const auto at = line.find("#include \"devices/");
      if (at == std::string::npos) continue;
      EXPECT_EQ(line.compare(at + 10, own.size(), own), 0) << line;
    }
  }
}

}  // namespace
