// The report's pictures as inline SVG, so that the page needs no file beside it: a
// pupil's percent board by board, and the bar of a count.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace classlog {

// The most points a progress chart draws.
inline constexpr std::size_t kChartPoints = 60;

// Percent of each solved board, oldest left, newest right; beyond kChartPoints boards,
// the averages of kChartPoints runs of boards in a row, so that the trend still shows.
std::string ProgressChart(const std::vector<int>& solvedPercents);

// A bar as long as count is of most, filling its box.
std::string CountBar(int count, int most);

}  // namespace classlog
