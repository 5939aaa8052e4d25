// GNOME's screen-reader setting as a stand-in gsettings reports it.
#include "devices/desktop/screenreader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ScreenReader, GnomesSettingAsGsettingsAnswers) {
  // A writable array, since mkdtemp puts the real name in place of the X's.
  char folder[] = "/tmp/kalvora-gsettings-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  // Only a plain "true" counts as on, so "true false" is off. The asks-other-key script says true
  // only if its third argument is the expected key, which checks the command line itself.
  const struct {
    const char* name;
    const char* script;  // nullptr: no such command
    bool on;
  } cases[] = {
      {"on", "echo true", true},
      {"off", "echo false", false},
      {"no-schema", "echo 'No such schema' >&2; exit 1", false},
      {"other", "echo 'true false'", false},
      {"asks-other-key", "[ \"$3\" = screen-reader-enabled ] && echo true || echo false", true},
      {"hangs", "sleep 30", false},  // no answer within a second
      {"missing", nullptr, false},
  };
  for (const auto& c : cases) {
    const fs::path command = fs::path(folder) / c.name;
    if (c.script) {
      // The temporary stream closes at the end of this statement, so the script is complete before
      // it is run.
      std::ofstream(command) << "#!/bin/sh\n" << c.script << "\n";
      chmod(command.c_str(), 0755);
    }
    EXPECT_EQ(GnomeScreenReaderEnabled(command.c_str()), c.on) << c.name;
  }
  fs::remove_all(folder);
}

}  // namespace
