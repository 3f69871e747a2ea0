#include "platform/chart/charts.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"

namespace chart {
namespace {

constexpr double kPi = 3.141592653589793;

void prepare(Graphics& g, double angle) {
  g.paintEraseCanvas();
  g.setBackgroundColor(15);
  g.paintFrameCanvas();
  g.setStringFont(32, 6, 8, 1, 2, angle);
  g.setStringColor(16);
  g.setLineColor(gui::RGB(0, 0, 0));
}

// Counts print as whole numbers, anything else with two decimals.
std::string valueText(double v) {
  if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return xbase::ALLTRIM(xbase::STR(v, 20, 2));
}

// Where the column chart puts entry i: its left edge, and the column's height.
struct Scale {
  int y0 = 20, offset = 15, c = 0;
  double angle = 0;
  double largest = 0;
  int room = 0;  // pixels for the largest value

  Scale(int n, int width, int usable, double max) : largest(max) {
    if (n > 15) y0 = 50, offset = 5, angle = 90;
    c = n > 0 ? (width / n) / 3 : 0;
    room = usable - 20 - y0;
  }
  int x(int i) const { return c / 2 + i * 3 * c; }
  int height(double v) const {
    return std::max(0, static_cast<int>(room * v / largest));  // whole pixels, toward zero
  }
};

// The scale of the column and line charts, with the surface cleared for them; nothing (and
// nothing drawn) when no value is above zero.
std::optional<Scale> columnScale(Graphics& g, const std::vector<Entry>& entries, int toolbar) {
  double largest = 0;
  for (const Entry& e : entries) largest = std::max(largest, e.value);
  if (largest <= 0) return std::nullopt;
  const Scale s(static_cast<int>(entries.size()), g.getDeviceWidth(), g.getDeviceHeight() - toolbar,
                largest);
  prepare(g, s.angle);
  return s;
}

}  // namespace

void columnChart(Graphics& g, const std::vector<Entry>& entries, int toolbar) {
  const auto scale = columnScale(g, entries, toolbar);
  if (!scale) return;
  const Scale& s = *scale;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int x = s.x(static_cast<int>(i));
    const int h = s.height(entries[i].value);
    g.setFillColor(entryColor(static_cast<int>(i) + 1));
    g.paintRectangle(x, s.y0, 2 * s.c, h, true);
    g.paintString(x, s.y0 + h, valueText(entries[i].value));
    g.paintString(x, s.y0 - s.offset, entries[i].label);
  }
}

void lineChart(Graphics& g, const std::vector<Entry>& entries, int toolbar) {
  const auto scale = columnScale(g, entries, toolbar);
  if (!scale) return;
  const Scale& s = *scale;
  g.paintLine(0, s.y0, g.getDeviceWidth(), s.y0);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int x = s.x(static_cast<int>(i));
    const int y = s.y0 + s.height(entries[i].value);
    if (i > 0) {
      const int px = s.x(static_cast<int>(i) - 1);
      g.paintLine(px, s.y0 + s.height(entries[i - 1].value), x, y);
    }
    g.setFillColor(entryColor(static_cast<int>(i) + 1));
    g.paintRectangle(x - 2, y - 2, 5, 5, true);
    g.paintString(x, y + 3, valueText(entries[i].value));
    g.paintString(x, s.y0 - s.offset, entries[i].label);
  }
}

void pieChart(Graphics& g, const std::vector<Entry>& entries, int toolbar) {
  double total = 0;
  for (const Entry& e : entries) total += std::max(0.0, e.value);
  if (entries.empty() || total <= 0) return;
  prepare(g, 0);
  const int w = g.getDeviceWidth();
  const int h = g.getDeviceHeight() - toolbar;
  const int cx = w / 2, cy = h / 2;
  const int rx = w / 2 - 10, ry = h / 2 - 10;
  const double labelRadius = std::min(w, h) / 2.5;
  // The labels after all sectors, so that the next sector does not cover the end of a label
  // that reaches past its own small one.
  std::vector<std::pair<double, const std::string*>> labels;  // middle angle, text
  double start = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].value <= 0) continue;
    const double end = start + 360.0 * entries[i].value / total;
    g.setFillColor(entryColor(static_cast<int>(i) + 1));
    g.paintEllipseSector(cx, cy, rx, ry, start, end, true);
    labels.emplace_back((start + end) / 2 * kPi / 180, &entries[i].label);
    start = end;
  }
  for (const auto& [m, label] : labels)
    g.paintString(static_cast<int>(std::lround(w / 2.0 + std::sin(m) * labelRadius)),
                  static_cast<int>(std::lround(h / 2.0 + std::cos(m) * labelRadius)), *label);
}

}  // namespace chart
