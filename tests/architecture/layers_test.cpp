// The include graph as the sources spell it: each folder includes only its own layer
// and the layers below it, no two units of a folder include or call each other in a
// loop, and nothing shipped includes the test support. And what the folders promise:
// pixels without files, devices that never call the platform's input back, an SDL
// device without Xlib.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Lower number, lower layer: pixels and text, then the host's files, then the platform
// the game calls (which reads the pending I/O error for its console), then the game.
// The result screen leads into the hall of fame, never the other way; speech and the
// class log each sit on both, side by side, and the shell drives them.
const std::map<std::string, int> kLayer = {
    {"gfx", 0},    {"files", 1},    {"platform", 2}, {"halloffame", 3}, {"exercise", 4},
    {"speech", 5}, {"classlog", 5}, {"shell", 6},    {"devices", 7},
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

// A source's text with its comments and its string and character literals blanked,
// so that only code is searched.
std::string CodeOnly(const std::string& text) {
  std::string code = text;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code.compare(i, 2, "//") == 0) {
      while (i < code.size() && code[i] != '\n') code[i++] = ' ';
    } else if (code.compare(i, 2, "/*") == 0) {
      const std::size_t end = std::min(code.find("*/", i + 2), code.size() - 2) + 2;
      for (; i < end; ++i)
        if (code[i] != '\n') code[i] = ' ';
      --i;
    } else if (code[i] == '"' && i > 0 && code[i - 1] == 'R' && code.find('(', i) != code.npos) {
      // A raw string runs to its own )delimiter", over lines and quotes.
      const std::size_t open = code.find('(', i);
      const std::string close = ")" + code.substr(i + 1, open - i - 1) + "\"";
      const std::size_t end = std::min(code.find(close, open), code.size()) + close.size();
      for (; i < std::min(end, code.size()); ++i)
        if (code[i] != '\n') code[i] = ' ';
      --i;
    } else if (code[i] == '"' || code[i] == '\'') {
      // An #include's quoted name stays: it is the include lines' own business.
      if (code.rfind("#include", code.rfind('\n', i) + 1) == code.rfind('\n', i) + 1) continue;
      const char quote = code[i];
      for (++i; i < code.size() && code[i] != quote && code[i] != '\n'; ++i) {
        if (code[i] == '\\') code[i++] = ' ';
        code[i] = ' ';
      }
    }
  }
  return code;
}

// The source files below a folder of src, each with its path under src and its code.
std::vector<std::pair<std::string, std::string>> SourcesUnder(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> sources;
  const fs::path src = fs::path(KALVORA_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    sources.emplace_back(fs::relative(entry.path(), src).generic_string(), CodeOnly(text.str()));
  }
  return sources;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Each identifier of the code with whether a call's "(" follows it.
std::vector<std::pair<std::string, bool>> Identifiers(const std::string& code) {
  std::vector<std::pair<std::string, bool>> words;
  for (std::size_t i = 0; i < code.size();) {
    if (!IsWordChar(code[i]) || std::isdigit(static_cast<unsigned char>(code[i]))) {
      i = IsWordChar(code[i]) ? code.find_first_of(" \t\n;,(){}[]<>=+-*/&|!~^%?:.", i) : i + 1;
      if (i == std::string::npos) break;
      continue;
    }
    const std::size_t start = i;
    while (i < code.size() && IsWordChar(code[i])) ++i;
    const std::size_t next = code.find_first_not_of(" \t\n", i);
    words.emplace_back(code.substr(start, i - start),
                       next != std::string::npos && code[next] == '(');
  }
  return words;
}

// "file: name(" for each call below a folder that the rule picks.
std::vector<std::string> Calls(const std::string& folder,
                               const std::function<bool(const std::string&)>& picked) {
  std::vector<std::string> found;
  for (const auto& [file, code] : SourcesUnder(folder))
    for (const auto& [word, called] : Identifiers(code))
      if (called && picked(word)) found.push_back(file + ": " + word + "(");
  return found;
}

TEST(Layers, PixelsAndTextOpenLockOrRenameNoFile) {
  ASSERT_FALSE(SourcesUnder("gfx").empty());
  const std::set<std::string> kFileCalls = {
      "fopen",       "open",        "openat",     "creat",        "rename",      "renameat",
      "unlink",      "flock",       "fcntl",      "lockf",        "CreateFileA", "CreateFileW",
      "MoveFileExA", "MoveFileExW", "LockFileEx", "ReplaceFileW", "DeleteFileW"};
  EXPECT_EQ(Calls("gfx", [&](const std::string& w) { return kFileCalls.count(w) > 0; }),
            std::vector<std::string>{});
}

TEST(Layers, DevicesNeverCallThePlatformsInputNorReachIntoTheGame) {
  ASSERT_FALSE(SourcesUnder("devices").empty());
  const auto input = [](const std::string& w) {
    return w.rfind("PlatformPush", 0) == 0 || w == "PlatformRequestQuit";
  };
  EXPECT_EQ(Calls("devices", input), std::vector<std::string>{});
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
  std::vector<std::string> found;
  if (device->second.find("<X11/") != std::string::npos) found.push_back("<X11/");
  const std::set<std::string> kXlibNames = {"Display", "ConnectionNumber", "QLength", "XEvent"};
  for (const auto& [word, called] : Identifiers(device->second)) {
    const bool xCall = called && word.size() > 1 && word[0] == 'X' &&
                       std::isupper(static_cast<unsigned char>(word[1]));
    if (xCall || kXlibNames.count(word)) found.push_back(word);
  }
  EXPECT_EQ(found, std::vector<std::string>{});
}

// The unit a source belongs to: foo.h and foo.cpp are one, and so are a host's
// foo_posix.cpp and foo_win32.cpp with them.
std::string UnitOf(const std::string& path) {
  std::string stem =
      fs::path(path).parent_path().generic_string() + "/" + fs::path(path).stem().generic_string();
  for (const char* host : {"_posix", "_win32"}) {
    const std::string suffix = host;
    if (stem.size() > suffix.size() &&
        stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0)
      stem.resize(stem.size() - suffix.size());
  }
  return stem;
}

// What one unit's code says about functions, as far as its tokens tell: the free
// functions it defines for other units, every name it defines for itself (members and
// the helpers of its anonymous namespace too), and the names its code uses. A member
// reached through "." or "->" or a type's "X::" is the type's business and counts for
// nobody; a declaration is neither a definition nor a use.
struct UnitNames {
  std::set<std::string> offered, own, used;
};

std::vector<std::string> Tokens(const std::string& code) {
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < code.size();) {
    const char c = code[i];
    if (c == '#') {  // a preprocessor line is no code of the unit's
      while (i < code.size() && code[i] != '\n') i += code[i] == '\\' ? 2 : 1;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (IsWordChar(c)) {
      const std::size_t start = i;
      while (i < code.size() && IsWordChar(code[i])) ++i;
      tokens.push_back(code.substr(start, i - start));
    } else {
      const bool pair = code.compare(i, 2, "::") == 0 || code.compare(i, 2, "->") == 0;
      tokens.push_back(code.substr(i, pair ? 2 : 1));
      i += pair ? 2 : 1;
    }
  }
  return tokens;
}

bool IsName(const std::string& token) {
  return IsWordChar(token[0]) && !std::isdigit(static_cast<unsigned char>(token[0]));
}

// What the brace at t[at] opens, from the words before it in its statement.
enum class Brace { Namespace, Anonymous, Type, Code };
Brace BraceAt(const std::vector<std::string>& t, std::size_t at) {
  if (at > 0 && t[at - 1] == "namespace") return Brace::Anonymous;
  if (at > 0 && t[at - 1] == "extern") return Brace::Namespace;  // extern "C" {
  Brace kind = Brace::Code;
  for (std::size_t j = at; j-- > 0 && t[j] != ";" && t[j] != "{" && t[j] != "}";) {
    if (t[j] == "namespace") return Brace::Namespace;
    if (t[j] == "(" || t[j] == ")" || t[j] == "=") return kind;
    if (t[j] == "class" || t[j] == "struct" || t[j] == "union" || t[j] == "enum")
      kind = Brace::Type;
  }
  return kind;
}

void ReadNames(const std::string& code, UnitNames& names) {
  const std::vector<std::string> t = Tokens(code);
  // Words after which a name and its "(" are a call, not a declaration.
  const std::set<std::string> kBeforeACall = {"return",    "else",     "case",    "throw",
                                              "new",       "delete",   "do",      "sizeof",
                                              "co_return", "co_await", "co_yield"};
  const std::set<std::string> kAfterParameters = {"const",    "noexcept", "override", "final",
                                                  "volatile", "&",        "&&"};
  const auto closing = [&](std::size_t open) {  // the ")" that closes t[open]
    int depth = 0;
    for (std::size_t i = open; i < t.size(); ++i) {
      depth += t[i] == "(" ? 1 : t[i] == ")" ? -1 : 0;
      if (depth == 0) return i;
    }
    return t.size();
  };
  std::vector<Brace> braces;
  const auto within = [&](Brace kind) {
    return std::find(braces.begin(), braces.end(), kind) != braces.end();
  };
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == "{") braces.push_back(BraceAt(t, i));
    if (t[i] == "}" && !braces.empty()) braces.pop_back();
    if (!IsName(t[i]) || (i + 1 < t.size() && t[i + 1] == "::")) continue;
    // The qualifiers before the name: a type's ("Device::") makes it a member.
    std::size_t first = i;
    bool member = false;
    for (; first >= 2 && t[first - 1] == "::" && IsName(t[first - 2]); first -= 2)
      member |= std::isupper(static_cast<unsigned char>(t[first - 2][0])) != 0;
    const std::string before = first > 0 ? t[first - 1] : ";";
    if (before == "." || before == "->") continue;
    const bool typed = before == "*" || before == "&" || before == "&&" || before == ">" ||
                       (IsName(before) && !kBeforeACall.count(before));
    if (!within(Brace::Code) && typed && i + 1 < t.size() && t[i + 1] == "(") {
      std::size_t after = closing(i + 1) + 1;
      while (after < t.size() && kAfterParameters.count(t[after])) ++after;
      if (after < t.size() && t[after] == "->")  // a trailing return type
        while (after < t.size() && t[after] != "{" && t[after] != ";") ++after;
      if (after < t.size() && t[after] == "{") {
        names.own.insert(t[i]);
        if (!member && !within(Brace::Type) && !within(Brace::Anonymous))
          names.offered.insert(t[i]);
      }
      continue;  // a definition or a declaration, no use
    }
    if (!member) names.used.insert(t[i]);
  }
}

// unit -> the units of its own folder it leads to, each with why (the first reason
// found).
using Edges = std::map<std::string, std::map<std::string, std::string>>;

bool SameFolder(const std::string& a, const std::string& b) {
  return fs::path(a).parent_path() == fs::path(b).parent_path();
}

Edges IncludeEdges() {
  Edges edges;
  for (const Include& i : ReadIncludes()) {
    const std::string from = UnitOf(i.file), to = UnitOf(i.path);
    if (from != to && SameFolder(from, to)) edges[from].emplace(to, "includes " + i.path);
  }
  return edges;
}

// A unit calls another of its folder when its code names a function the other defines
// and it does not define itself.
Edges CallEdges() {
  std::map<std::string, UnitNames> units;
  for (const auto& [file, code] : SourcesUnder("")) ReadNames(code, units[UnitOf(file)]);
  Edges edges;
  for (const auto& [from, names] : units)
    for (const auto& [to, other] : units) {
      if (from == to || !SameFolder(from, to)) continue;
      for (const std::string& name : names.used)
        if (other.offered.count(name) && !names.own.count(name)) {
          edges[from].emplace(to, "calls " + name);
          break;
        }
    }
  return edges;
}

std::size_t EdgeCount(const Edges& edges) {
  std::size_t count = 0;
  for (const auto& [unit, targets] : edges) count += targets.size();
  return count;
}

// Every loop of the graph, depth first: a unit met again while it is still on the
// path closes one.
std::vector<std::string> Loops(const Edges& edges) {
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path, loops;
  std::function<void(const std::string&)> visit = [&](const std::string& unit) {
    state[unit] = 1;
    path.push_back(unit);
    if (edges.count(unit))
      for (const auto& [next, why] : edges.at(unit)) {
        if (state[next] == 1) {
          std::string loop;
          for (auto at = std::find(path.begin(), path.end(), next); at != path.end(); ++at) {
            const std::string& to = at + 1 == path.end() ? next : *(at + 1);
            loop += *at + " (" + edges.at(*at).at(to) + ") -> ";
          }
          loops.push_back(loop + next);
        } else if (state[next] == 0) {
          visit(next);
        }
      }
    path.pop_back();
    state[unit] = 2;
  };
  for (const auto& [unit, targets] : edges)
    if (state[unit] == 0) visit(unit);
  return loops;
}

TEST(Layers, NoTwoUnitsOfAFolderIncludeEachOtherInALoop) {
  const Edges edges = IncludeEdges();
  ASSERT_GT(EdgeCount(edges), 20u);
  EXPECT_EQ(Loops(edges), std::vector<std::string>{});
}

TEST(Layers, NoTwoUnitsOfAFolderCallEachOtherInALoop) {
  const Edges edges = CallEdges();
  ASSERT_GT(EdgeCount(edges), 20u);
  EXPECT_EQ(Loops(edges), std::vector<std::string>{});
}

// "file: exerciseStats" for each source outside src/exercise whose code names the
// exercise's counters: whoever watches the play is given its figures as values.
std::vector<std::string> StatsReadersOf(
    const std::vector<std::pair<std::string, std::string>>& sources) {
  std::vector<std::string> found;
  for (const auto& [file, code] : sources) {
    if (file.rfind("exercise/", 0) == 0) continue;
    for (const auto& [word, called] : Identifiers(code))
      if (word == "exerciseStats") found.push_back(file + ": " + word);
  }
  return found;
}

TEST(Layers, NothingOutsideTheExerciseReadsItsCounters) {
  // The search sees a planted reader, and not the name in a comment or a string.
  const std::vector<std::pair<std::string, std::string>> planted = {
      {"speech/planted.cpp", CodeOnly("int Good() { return exerciseStats.goodAnswers; }\n")},
      {"shell/planted.cpp", CodeOnly("// exerciseStats\nconst char* s = \"exerciseStats\";\n")},
      {"exercise/stats.cpp", CodeOnly("ExerciseStats exerciseStats;\n")},
  };
  EXPECT_EQ(StatsReadersOf(planted), std::vector<std::string>{"speech/planted.cpp: exerciseStats"});

  std::vector<std::pair<std::string, std::string>> sources;
  for (const auto& [folder, layer] : kLayer)
    for (auto& source : SourcesUnder(folder)) sources.push_back(std::move(source));
  ASSERT_GT(sources.size(), 50u);
  EXPECT_EQ(StatsReadersOf(sources), std::vector<std::string>{});
}

// The class log is its format and its report: data in, text out. It reaches no
// device, no platform service and no file, and of the pixels and text only the code
// page and counted strings.
std::vector<std::string> ClassLogReachesBeyondItsData(const std::vector<Include>& includes) {
  static const std::set<std::string> kTextEncoding = {"gfx/text/codepage.h",
                                                      "gfx/text/countedstring.h"};
  std::vector<std::string> found;
  for (const Include& i : includes) {
    if (i.folder != "classlog") continue;
    const bool allowed = i.target == "classlog" || i.target == "exercise" ||
                         i.target == "halloffame" || kTextEncoding.count(i.path);
    if (!allowed) found.push_back(i.file + " includes " + i.path);
  }
  return found;
}

TEST(Layers, TheClassLogIsItsFormatAndReportOnly) {
  const std::vector<Include> planted = {
      {"classlog/planted.cpp", "classlog", "platform", "platform/hostfacts.h"},
      {"classlog/planted.cpp", "classlog", "files", "files/appendfile.h"},
      {"classlog/planted.cpp", "classlog", "gfx", "gfx/raster.h"},
      {"classlog/planted.cpp", "classlog", "gfx", "gfx/text/codepage.h"},
      {"classlog/planted.cpp", "classlog", "exercise", "exercise/expression.h"},
      {"shell/planted.cpp", "shell", "platform", "platform/hostfacts.h"},
  };
  EXPECT_EQ(ClassLogReachesBeyondItsData(planted),
            (std::vector<std::string>{"classlog/planted.cpp includes platform/hostfacts.h",
                                      "classlog/planted.cpp includes files/appendfile.h",
                                      "classlog/planted.cpp includes gfx/raster.h"}));
  const std::vector<Include> includes = ReadIncludes();
  ASSERT_TRUE(std::any_of(includes.begin(), includes.end(),
                          [](const Include& i) { return i.folder == "classlog"; }));
  EXPECT_EQ(ClassLogReachesBeyondItsData(includes), std::vector<std::string>{});
}

}  // namespace
