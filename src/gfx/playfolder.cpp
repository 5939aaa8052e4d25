/*
 * Settles where the game runs before it starts. Arguments are handled in order, and the first that
 * asks for help or version, or can't be used, prints through the device's console and ends the
 * call before any state is touched. Otherwise the installed font's folder is handed over first,
 * and only then does the working directory change to the named folder or the data folder, or stay
 * as it is.
 */
#include "gfx/playfolder.h"

#include <string>
#include <vector>

#include "gfx/bitmapfont.h"
#include "gfx/device.h"
#include "gfx/hostfolders.h"

#ifndef KALVORA_VERSION
#define KALVORA_VERSION "0"
#endif

namespace {

void Say(const std::string& line) { PlatformDevice()->WriteConsole(line + "\n"); }

void PrintHelp() {
  Say("Használat: kalvora2 [MAPPA]");
  Say("           kalvora2 --help | --version");
  Say("");
  Say("Kalvora 2 - algebrai kifejezések: keresd meg az egyenlő kifejezések párjait!");
  Say("");
  Say("A játék a megadott MAPPÁBAN fut. MAPPA nélkül a jelenlegi mappában, ha ott van");
  Say("a MYFONT.DAT betűkészlet, különben a saját adatmappádban:");
  Say(std::string("  ") + hostfolders::DataFolderHint());
  Say("A legjobbak névsorát a kalvo2.dat fájl őrzi abban a mappában.");
  Say("");
  Say("  --help     ez a súgó");
  Say("  --version  a program változata és licence");
}

constexpr int kUsageError = 2;

int UsageError(const std::string& what) {
  Say("kalvora2: " + what);
  Say("Súgó: kalvora2 --help");
  return kUsageError;
}

// Kept at namespace scope so that a c_str() pointer held after ChoosePlayFolder returns still
// points at live text.
std::string installedFontFolder;

}  // namespace

int ChoosePlayFolder(int argc, char** argv) {
  const std::vector<std::string> args = hostfolders::Arguments(argc, argv);
  std::string folder;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      PrintHelp();
      return 0;
    } else if (!optionsEnded && arg == "--version") {
      Say("Kalvora 2 - algebrai kifejezések, változat: " KALVORA_VERSION);
      Say("Licenc: GNU GPL 3. vagy későbbi változat (GPL-3.0-or-later)");
      return 0;
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      // A lone "-" has size 1, so it misses this branch and is taken as a folder name.
      return UsageError("ismeretlen kapcsoló: " + arg);
    } else if (!folder.empty()) {
      return UsageError("csak egy MAPPA adható meg");
    } else {
      folder = arg;
    }
  }

  installedFontFolder = hostfolders::InstalledFontFolder();
  SetInstalledFontFolder(installedFontFolder.c_str());

  if (!folder.empty()) {
    if (!hostfolders::IsFolder(folder) || !hostfolders::ChangeFolder(folder))
      return UsageError("nincs ilyen mappa: " + folder);
    return -1;
  }
  // Both spellings are tried because they are different files on a case-sensitive file system.
  if (hostfolders::IsFile("myfont.dat") || hostfolders::IsFile("MYFONT.DAT")) return -1;
  // Without a data folder the game stays where it was started; its own rules then
  // decide what a folder that takes no file means.
  const std::string data = hostfolders::DataFolder();
  if (!data.empty()) hostfolders::ChangeFolder(data);
  return -1;
}
