// The program's entry, main menu and shutdown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exercise/observer.h"
#include "exercise/practiceplan.h"
#include "halloffame/store.h"
#include "halloffame/table.h"

// What the program's entry chose for this run.
struct ProgramOptions {
  // When the hall of fame is written (a browser tab is closed rather than left).
  SavePolicy savePolicy = SavePolicy::AtShutdown;
  // Where an installed copy keeps its font, looked in when the play folder holds
  // none; empty for none.
  std::string installedFontFolder;
  // Every screen and event also said aloud (and F1, F2 heard); off, the game is as
  // it always was.
  bool speech = false;
  // Whether the class results log may be kept: then, while the play folder holds
  // eredmenyek.csv, each board asks who plays and each exercise adds a row to it.
  bool classLog = false;
  // Whether practice may be offered: on the desktop while the play folder holds
  // gyakorlas.txt.
  bool practice = false;
  // The kinds a web page's link asks practice for (?gyakorlas, ?gyakorlas=1,2,4,9):
  // practice is offered with them whatever the play folder holds; 0 when it asks for
  // none.
  KindMask practiceLinkKinds = 0;
  // How the practice memory reads what a pupil confused in the class log's earlier
  // rows: the log's contents and the name given, to the kinds of each of its rows (the
  // desktop's entry gives classlog::ConfusedKindsOf). None, and the memory starts
  // empty: the browser keeps no log and links no reader of one.
  std::vector<std::vector<int>> (*loggedConfusions)(std::string_view log,
                                                    std::string_view name) = nullptr;
  // The entry's own watcher of the play, beside speech and the class log (the browser's
  // report to a learning platform): told of every exercise, its result, and every list.
  ExerciseObserver* observer = nullptr;
  // The name every name entry of the hall of fame starts from, shown as if typed (the
  // learner a learning platform names); the pupil may still change it. None when empty.
  PlayerName startName;
};

void StartUp();
void RunMainMenu();
void ShutDown();
// The whole program with the entry's options: StartUp, RunMainMenu, ShutDown. Does
// not return.
[[noreturn]] void RunProgram(const ProgramOptions& options);

// Sets the twelve palette registers the game's colours use.
void SetGamePalette();
