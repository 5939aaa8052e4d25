// One player at one of the classroom's computers, as a process of its own: the whole
// program on the headless device in the current folder. It solves a board (with some
// wrong picks first, and a pause that sets its time), types its name, and on the list
// that follows tells its result on stdout ("ranked PERCENT SECONDS") and waits for a
// line on stdin: a number of microseconds to wait before it closes the list and leaves
// the program with Esc, which saves. With the name "-" it only starts, says "ready",
// waits the same way, and leaves from the title screen. With "giveup" after the
// numbers it makes its wrong picks, says "dealt", waits the same way and gives the
// board up with Esc. Where the folder holds a class log, it gives its name at "Ki
// játszik?" and confirms it at the name entry, which starts with it.
//
//   kalvora_player NAME WRONG_PICKS PAUSE_MS [giveup]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "exercise/card.h"
#include "exercise/stats.h"
#include "platform/platform.h"
#include "shell/classlogfiles.h"
#include "support/headless_device.h"
#include "support/play.h"
#include "support/screen.h"

namespace {

constexpr std::uint8_t kEnter = 13, kEsc = 27;

// Waits for the go line, then for the microseconds it gives.
void AwaitGo() {
  char line[64];
  if (!std::fgets(line, sizeof line, stdin)) std::exit(90);
  const long micros = std::strtol(line, nullptr, 10);
  if (micros > 0) ::usleep(static_cast<useconds_t>(micros));
}

void ScriptBoard(HeadlessDevice& device, int wrongPicks, std::uint32_t pauseMs) {
  const Pairs pairs = PairsOf(board);
  std::vector<std::uint8_t> keys;
  Cell cursor{0, 0};
  for (int i = 0; i < wrongPicks; ++i)
    AppendPicks(keys, cursor, {pairs[0].first, pairs[1 + i % 7].first});
  AppendEveryPair(keys, cursor, pairs);
  device.Pause(pauseMs);
  ScriptKeys(device, keys, 20);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && !(argc == 5 && std::string(argv[4]) == "giveup")) {
    std::fprintf(stderr, "usage: %s NAME WRONG_PICKS PAUSE_MS [giveup]\n", argv[0]);
    return 2;
  }
  const bool givingUp = argc == 5;
  const std::string name = argv[1];
  const int wrongPicks = std::atoi(argv[2]);
  const auto pauseMs = static_cast<std::uint32_t>(std::atoi(argv[3]));
  const bool playing = name != "-";

  const bool logged = classlog::LogIsOn(".");
  HeadlessDevice device;
  device.Pause(100);
  if (playing) device.Key('1', 100);
  if (playing && logged) device.Text(name, 50).Key(kEnter, 50);  // "Ki játszik?"
  bool dealt = false, named = false, released = false;
  device.onWait = [&] {
    if (released) return;
    if (playing && !dealt && PairsOf(board).size() == 8) {
      dealt = true;
      if (givingUp) {
        const Pairs pairs = PairsOf(board);
        std::vector<std::uint8_t> keys;
        Cell cursor{0, 0};
        for (int i = 0; i < wrongPicks; ++i)
          AppendPicks(keys, cursor, {pairs[0].first, pairs[1 + i % 7].first});
        ScriptKeys(device, keys, 20);
        return;
      }
      ScriptBoard(device, wrongPicks, pauseMs);
      if (logged)
        device.Key(kEnter, 50);  // the name entry starts with the name given
      else
        device.Text(name, 50).Key(kEnter, 50);
      return;
    }
    if (givingUp) {
      if (!dealt || !device.ScriptDone()) return;
      std::printf("dealt\n");
      std::fflush(stdout);
      released = true;
      AwaitGo();
      device.Key(kEsc, 10).Key(kEsc, 300);  // gives the board up, then leaves
      return;
    }
    // Keys are delivered ahead of the program reading them: wait until the list that
    // follows the name is on the screen, or the title screen for a copy that only starts.
    const std::uint8_t* frame = FrameBuffer();
    const bool listShown =
        frame[108 * kScreenWidth + 78] == 3 && frame[442 * kScreenWidth + 552] == 3;
    if (!device.ScriptDone() || (playing && (!dealt || !listShown))) return;
    if (playing && !named) {
      named = true;
      std::printf("ranked %d %d\n",
                  SuccessPercent(exerciseStats.goodAnswers, exerciseStats.wrongAnswers),
                  exerciseStats.seconds);
    } else if (!playing) {
      std::printf("ready\n");
    }
    std::fflush(stdout);
    released = true;
    AwaitGo();
    if (playing) device.Key(' ', 10);  // closes the list
    device.Key(kEsc, 10);              // leaves the program from the title screen
  };
  board = Board{};
  ProgramOptions options;
  options.classLog = true;
  const int code = RunWholeProgram(device, options);
  if (code != 0) std::fputs(device.Console().c_str(), stderr);
  return code == -1 ? 99 : code;
}
