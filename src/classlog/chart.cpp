#include "classlog/chart.h"

#include <algorithm>
#include <cstdio>

namespace classlog {
namespace {

// The progress chart's box is 240 x 80; the percent runs from kBottom (0) up to kTop (100).
constexpr int kWidth = 240, kLeft = 22, kTop = 6, kBottom = 70;

// Each point the rounded average of its run of boards, once there are too many to draw.
std::vector<int> ChartPoints(const std::vector<int>& solved) {
  if (solved.size() <= kChartPoints) return solved;
  std::vector<int> points(kChartPoints, 0);
  for (std::size_t k = 0; k < kChartPoints; ++k) {
    const std::size_t from = k * solved.size() / kChartPoints;
    const std::size_t to = (k + 1) * solved.size() / kChartPoints;
    long sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += solved[i];
    const long n = static_cast<long>(to - from);
    points[k] = static_cast<int>((2 * sum + n) / (2 * n));
  }
  return points;
}

// One point stands in the middle; more spread over the width.
double PointX(std::size_t i, std::size_t n) {
  return n == 1 ? (kLeft + kWidth - 4) / 2.0
                : kLeft + 4 +
                      (kWidth - 12 - kLeft) * static_cast<double>(i) / static_cast<double>(n - 1);
}

double PointY(int percent) {
  return kBottom - (kBottom - kTop) * std::clamp(percent, 0, 100) / 100.0;
}

// Lines at 0, 50 and 100 percent, labelled on the left.
void AppendGrid(std::string& svg) {
  char buf[160];
  for (const int level : {0, 50, 100}) {
    const int y = kBottom - (kBottom - kTop) * level / 100;
    std::snprintf(
        buf, sizeof buf,
        "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"#ccd\"/>"
        "<text x=\"%d\" y=\"%d\" font-size=\"8\" text-anchor=\"end\" fill=\"#555\">%d</text>",
        kLeft, y, kWidth - 4, y, kLeft - 3, y + 3, level);
    svg += buf;
  }
}

void AppendLine(std::string& svg, const std::vector<int>& points) {
  char buf[64];
  svg += "<polyline fill=\"none\" stroke=\"#2b4c7e\" stroke-width=\"1.5\" points=\"";
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%s%.1f,%.1f", i ? " " : "", PointX(i, points.size()),
                  PointY(points[i]));
    svg += buf;
  }
  svg += "\"/>";
}

void AppendDots(std::string& svg, const std::vector<int>& points) {
  char buf[96];
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::snprintf(buf, sizeof buf, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"2\" fill=\"#c0392b\"/>",
                  PointX(i, points.size()), PointY(points[i]));
    svg += buf;
  }
}

}  // namespace

std::string ProgressChart(const std::vector<int>& solvedPercents) {
  const std::vector<int> points = ChartPoints(solvedPercents);
  std::string svg =
      "<svg viewBox=\"0 0 240 80\" role=\"img\" aria-label=\"százalék feladatonként\">";
  AppendGrid(svg);
  if (points.size() > 1) AppendLine(svg, points);
  // Averages are no boards of their own: only boards get a dot.
  if (solvedPercents.size() <= kChartPoints) AppendDots(svg, points);
  svg += "</svg>";
  return svg;
}

std::string CountBar(int count, int most) {
  const double width = most > 0 ? 100.0 * count / most : 0;
  char buf[200];
  std::snprintf(buf, sizeof buf,
                "<svg viewBox=\"0 0 100 8\" preserveAspectRatio=\"none\" aria-hidden=\"true\">"
                "<rect width=\"100\" height=\"8\" fill=\"#eef2f8\"/>"
                "<rect width=\"%.2f\" height=\"8\" fill=\"#c0392b\"/></svg>",
                width);
  return buf;
}

}  // namespace classlog
