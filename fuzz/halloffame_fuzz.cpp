// Any bytes as "kalvo2.dat": loaded at start-up, shown on the list screen, saved at
// shutdown. A short file must stop the program with error 100; any other file gives
// the table of its first 250 bytes (names cut to 20 characters), a list whose texts
// stay in their columns, and a saved file of exactly 250 bytes that loads back the same.
#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "halloffame/listscreen.h"
#include "halloffame/nameentry.h"
#include "halloffame/ranking.h"
#include "halloffame/store.h"
#include "halloffame/table.h"
#include "platform/input.h"
#include "shell/shell.h"
#include "support/files.h"

namespace {

constexpr std::uint8_t kPanel = 1;

[[noreturn]] void Fail(const char* what, int a = 0, int b = 0) {
  std::fprintf(stderr, "hall-of-fame fuzz: %s (%d, %d)\n", what, a, b);
  std::abort();
}

std::set<int> OpenDescriptors() {
  std::set<int> fds;
  if (DIR* dir = ::opendir("/proc/self/fd")) {
    while (const dirent* e = ::readdir(dir))
      if (e->d_name[0] != '.') fds.insert(std::atoi(e->d_name));
    ::closedir(dir);
  }
  return fds;
}

// A folder of its own, in memory where there is one, made the current directory.
std::set<int> Prepare() {
  char pattern[] = "/dev/shm/kalvora-fuzz-XXXXXX";
  char fallback[] = "/tmp/kalvora-fuzz-XXXXXX";
  const char* folder = ::mkdtemp(pattern);
  if (!folder) folder = ::mkdtemp(fallback);
  if (!folder || ::chdir(folder) != 0) Fail("no temporary folder");
  return OpenDescriptors();
}

std::int16_t Int16At(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
}

// Everything between the columns of a row is plain panel.
void CheckGaps(int place) {
  const int top = 150 + 25 * place;
  struct Gap {
    int x1, x2;
  } const gaps[] = {
      {81, 102},   // before "10."
      {127, 148},  // between the place and the name
      {309, 350},  // after a 20-character name, before the widest percent "-32768 %"
      {415, 450},  // after " %", before the widest time
      {523, 549},  // after " mp"
  };
  const std::uint8_t* frame = FrameBuffer();
  for (const Gap& g : gaps)
    for (int y = top; y < top + 16; ++y)
      for (int x = g.x1; x <= g.x2; ++x)
        if (frame[y * kScreenWidth + x] != kPanel) Fail("text outside its column", x, y);
  // The numbers end where their suffix begins: the last digit's cell is never empty.
  const std::uint8_t colour = place % 2 ? 6 : 4;
  for (const int lastDigit : {391, 491}) {
    int seen = 0;
    for (int y = top; y < top + 16; ++y)
      for (int x = lastDigit; x < lastDigit + 8; ++x) seen += frame[y * kScreenWidth + x] == colour;
    if (seen == 0) Fail("a number's last digit missing", place, lastDigit);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::set<int> baseline = Prepare();

  {
    std::FILE* f = std::fopen("kalvo2.dat", "wb");
    if (!f || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0)
      Fail("cannot write the input");
  }

  HeadlessDevice device;
  if (!StartTestScreen(device)) Fail("no graphics mode");
  hallOfFame = HallOfFame{};

  int exitCode = -1;
  try {
    LoadHallOfFame();
  } catch (const HeadlessExit& exit) {
    exitCode = exit.code;
  }

  if (size < static_cast<std::size_t>(kFileBytes)) {
    if (exitCode != 100)
      Fail("a short file did not stop with error 100", exitCode, static_cast<int>(size));
    if (device.Console().rfind("Runtime error 100 at ", 0) != 0) Fail("no runtime error line");
    // The program has ended here; what it left open goes with it.
    for (int fd : OpenDescriptors())
      if (!baseline.count(fd)) ::close(fd);
  } else {
    if (exitCode != -1) Fail("a whole file stopped the program", exitCode);
    for (int place = 0; place < kPlaces; ++place) {
      const std::uint8_t* record = data + place * kRecordBytes;
      const ScoreEntry& e = hallOfFame.entries[place];
      const int length = record[0] > kMaxNameLength ? kMaxNameLength : record[0];
      if (e.playerName.length != length ||
          std::memcmp(e.playerName.chars, record + 1, static_cast<std::size_t>(length)) != 0)
        Fail("name not as stored", place + 1, e.playerName.length);
      if (e.successPercent != Int16At(record + 21) || e.elapsedSeconds != Int16At(record + 23))
        Fail("numbers not as stored", place + 1);
    }

    PlatformPushKey('x');
    ShowHallOfFame();
    if (device.Now() != 0) Fail("the list waited although a key was there");
    for (int place = 1; place <= kPlaces; ++place) CheckGaps(place);

    // A run that adds nothing leaves the file alone: one named result, so that the
    // save merges it into the file as it stands and writes a whole table.
    if (RecordResult(NewEntry(hallOfFame, {32767, -32768})) != 0) {
      const HallOfFame loaded = hallOfFame;
      SaveHallOfFame();
      const std::vector<std::uint8_t> saved = ReadFileBytes("kalvo2.dat");
      if (saved.size() != static_cast<std::size_t>(kFileBytes))
        Fail("saved file is not 250 bytes", static_cast<int>(saved.size()));
      std::uint8_t bytes[kFileBytes];
      std::memcpy(bytes, saved.data(), kFileBytes);
      HallOfFame again;
      DecodeHallOfFame(bytes, again);
      std::uint8_t a[kFileBytes], b[kFileBytes];
      EncodeHallOfFame(loaded, a);
      EncodeHallOfFame(again, b);
      if (std::memcmp(a, b, kFileBytes) != 0) Fail("saved table does not load back the same");
    }
  }

  StopTestScreen();
  return 0;
}
