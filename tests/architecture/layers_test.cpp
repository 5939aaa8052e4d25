// The include graph as the sources spell it: each folder includes only its own layer
// and the layers below it, and nothing shipped includes the test support. And what
// the folders promise: pixels without files, devices that never call the platform's
// input back, an SDL device without Xlib.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Lower number, lower layer: pixels and text, then the host's files, then the platform
// the game calls (which reads the pending I/O error for its console), then the game.
// The result screen leads into the hall of fame, never the other way.
const std::map<std::string, int> kLayer = {
    {"gfx", 0},      {"files", 1}, {"platform", 2}, {"halloffame", 3},
    {"exercise", 4}, {"shell", 5}, {"devices", 6},
};

struct Include {
  std::string file, folder, target, path;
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
      all.push_back(
          {rel, folder, line.substr(10, slash - 10), line.substr(10, line.find('"', 10) - 10)});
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

// The source files below a folder of src, each with its path under src and its text
// without comments, string or character literals.
std::vector<std::pair<std::string, std::string>> SourcesUnder(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> sources;
  const fs::path src = fs::path(KALVORA_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    static const std::regex kNoise(
        R"(//[^\n]*|/\*[\s\S]*?\*/|"(\\.|[^"\\\n])*"|'(\\.|[^'\\\n])*')");
    sources.emplace_back(fs::relative(entry.path(), src).generic_string(),
                         std::regex_replace(text.str(), kNoise, " "));
  }
  return sources;
}

// The places in the sources below a folder where the pattern matches.
std::vector<std::string> Matches(const std::string& folder, const std::regex& pattern) {
  std::vector<std::string> found;
  for (const auto& [file, text] : SourcesUnder(folder))
    for (std::sregex_iterator m(text.begin(), text.end(), pattern), end; m != end; ++m)
      found.push_back(file + ": " + m->str());
  return found;
}

TEST(Layers, PixelsAndTextOpenLockOrRenameNoFile) {
  ASSERT_FALSE(SourcesUnder("gfx").empty());
  const std::regex kFileCalls(
      R"(\b(fopen|open|openat|creat|rename|renameat|unlink|flock|fcntl|lockf|CreateFileW?|)"
      R"(MoveFileExW?|LockFileEx|ReplaceFileW?)\s*\()");
  EXPECT_EQ(Matches("gfx", kFileCalls), std::vector<std::string>{});
}

TEST(Layers, DevicesNeverCallThePlatformsInputNorReachIntoTheGame) {
  ASSERT_FALSE(SourcesUnder("devices").empty());
  const std::regex kInputCalls(R"(\bPlatform(Push\w*|RequestQuit)\s*\()");
  EXPECT_EQ(Matches("devices", kInputCalls), std::vector<std::string>{});
  for (const Include& i : ReadIncludes()) {
    if (i.folder != "devices") continue;
    EXPECT_NE(i.target, "exercise") << i.file;
    EXPECT_NE(i.target, "halloffame") << i.file;
    EXPECT_NE(i.path, "platform/input.h") << i.file;
  }
}

TEST(Layers, TheSdlDeviceHoldsNoXlibCall) {
  const auto sources = SourcesUnder("devices/desktop");
  const auto device = std::find_if(sources.begin(), sources.end(), [](const auto& source) {
    return source.first == "devices/desktop/sdl_device.cpp";
  });
  ASSERT_NE(device, sources.end());
  const std::regex kXlib(
      R"(#include\s*<X11/|\bX[A-Z]\w*\s*\(|\b(Display|ConnectionNumber|QLength|XEvent)\b)");
  std::vector<std::string> found;
  for (std::sregex_iterator m(device->second.begin(), device->second.end(), kXlib), end; m != end;
       ++m)
    found.push_back(m->str());
  EXPECT_EQ(found, std::vector<std::string>{});
}

}  // namespace
