// The hall of fame's save as many copies share one file: take the lock, read the file,
// insert this run's result, write a fresh file and rename it, let go. Run it in a
// folder on the disk to be measured (the current folder; /tmp by default).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "halloffame/ranking.h"
#include "halloffame/store.h"

namespace {

// A fresh folder made the current one for the benchmark's lifetime.
class BenchFolder {
 public:
  BenchFolder() {
    char pattern[] = "kalvora-bench-XXXXXX";
    if (!::mkdtemp(pattern) || ::chdir(pattern) != 0) std::abort();
    path_ = pattern;
  }
  ~BenchFolder() {
    if (::chdir("..") != 0) std::abort();
    std::system(("rm -rf '" + path_ + "'").c_str());
  }

 private:
  std::string path_;
};

// A named result of this run. It enters the table in hand; whether it still enters the
// file's, the save reads, merges and writes all the same.
void AddResult(int n) {
  hallOfFame = DefaultHallOfFame();
  RecordResult(NewEntry(hallOfFame, {static_cast<std::int16_t>(50 + n % 50), 10}));
}

void BM_SaveWithLockAndMerge(benchmark::State& state) {
  BenchFolder folder;
  LoadHallOfFame();
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    AddResult(++n);
    state.ResumeTiming();
    SaveHallOfFame();
  }
}
BENCHMARK(BM_SaveWithLockAndMerge)->Unit(benchmark::kMicrosecond);

// Ten processes that each hold one new result save at the same moment; the time runs
// from their release until the last has saved and ended.
void BM_TenConcurrentSavers(benchmark::State& state) {
  BenchFolder folder;
  LoadHallOfFame();
  constexpr int kSavers = 10;
  for (auto _ : state) {
    int go[2];
    if (::pipe(go) != 0) std::abort();
    pid_t savers[kSavers];
    for (int i = 0; i < kSavers; ++i) {
      savers[i] = ::fork();
      if (savers[i] == 0) {
        ::close(go[1]);
        LoadHallOfFame();
        AddResult(i);
        char byte;
        if (::read(go[0], &byte, 1) != 1) ::_exit(1);
        SaveHallOfFame();
        ::_exit(0);
      }
    }
    ::close(go[0]);
    ::usleep(20000);  // every saver has read the table and waits
    const auto start = std::chrono::steady_clock::now();
    const char bytes[kSavers] = {};
    if (::write(go[1], bytes, kSavers) != kSavers) std::abort();
    for (pid_t pid : savers) ::waitpid(pid, nullptr, 0);
    const auto end = std::chrono::steady_clock::now();
    ::close(go[1]);
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}
BENCHMARK(BM_TenConcurrentSavers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
