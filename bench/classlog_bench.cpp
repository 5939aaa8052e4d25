// The class log's costs: the teacher's report from a year of a class's rows, and one
// row appended at the end of an exercise to a log of none or of 50,000 rows (the cost
// must not grow with the file). Run it in a folder on the disk to be measured.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "classlog/report.h"
#include "classlog/summary.h"
#include "classlog_fixture.h"
#include "files/appendfile.h"
#include "shell/classlogfiles.h"

namespace {

void BM_ClassReportFromRows(benchmark::State& state) {
  const std::string log = ClassLogOfRows(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string html = classlog::ReportHtml(classlog::Summarize(log));
    bytes = html.size();
    benchmark::DoNotOptimize(html.data());
  }
  state.counters["log_MB"] = static_cast<double>(log.size()) / 1e6;
  state.counters["page_kB"] = static_cast<double>(bytes) / 1e3;
}
BENCHMARK(BM_ClassReportFromRows)->Arg(50000)->Unit(benchmark::kMillisecond);

// One row, appended under the lock and flushed to the disk; the file is cut back to
// its first size between rows, outside the measured time.
void BM_AppendClassLogRow(benchmark::State& state) {
  char folder[] = "kalvora-bench-XXXXXX";
  if (!::mkdtemp(folder)) std::abort();
  const std::string path = std::string(folder) + "/eredmenyek.csv";
  const std::string log = ClassLogOfRows(static_cast<int>(state.range(0)));
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(log.data(), 1, log.size(), f) != log.size() || std::fflush(f) != 0 ||
      ::fsync(::fileno(f)) != 0 || std::fclose(f) != 0)
    std::abort();  // on the disk before the first row: its flush must not carry the file
  classlog::Row row;
  classlog::StampRow(row);
  row.name = "Anna";
  row.solved = true;
  row.good = 8, row.wrong = 2, row.percent = 80, row.seconds = 95;
  row.picks = {{"(a+b)²", "a² + ab", 4, 9}, {"a²-b²", "(a-b)²", 1, 2}};
  for (auto _ : state) {
    if (classlog::AppendClassLogRow(path, row) != 0) state.SkipWithError("append failed");
    state.PauseTiming();
    if (::truncate(path.c_str(), static_cast<off_t>(log.size())) != 0) std::abort();
    state.ResumeTiming();
  }
  state.counters["file_MB"] = static_cast<double>(log.size()) / 1e6;
  std::system(("rm -rf '" + std::string(folder) + "'").c_str());
}
BENCHMARK(BM_AppendClassLogRow)->Arg(0)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
