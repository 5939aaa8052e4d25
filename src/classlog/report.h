// The teacher's report of a class results log: one self-contained HTML page (inline
// CSS and SVG, no script, nothing fetched), readable on a phone and printable on A4.
#pragma once

#include <cstddef>
#include <string>

#include "classlog/summary.h"

namespace classlog {

// How many of the most frequent pairs the page lists.
inline constexpr std::size_t kReportPairs = 10;

std::string ReportHtml(const ClassSummary& summary);

}  // namespace classlog
