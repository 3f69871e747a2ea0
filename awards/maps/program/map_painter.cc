/*
 * Draws a map document on a canvas in layers, from the water and land up to the caption, each
 * covering what lies below. Positions pass through project(), which maps the area linearly onto
 * the canvas, so the picture stretches with the canvas instead of keeping degrees square. Figures,
 * lines and texts are first brought into the area's own range of longitudes, as the area may run
 * past 180. Each step sets the pen, brush or font it needs, because the canvas keeps these from
 * one step to the next.
 */
#include "awards/maps/program/map_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace awards::maps::program {
namespace {

constexpr gui::Color kShore = gui::RGB(40, 80, 140);
constexpr gui::Color kGrid = gui::RGB(120, 120, 120);
constexpr gui::Color kLabel = gui::RGB(80, 80, 80);
constexpr double kRad = std::numbers::pi / 180.0;

// A longitude brought into the area's range where a turn of 360 degrees does it.
double intoArea(const MapArea& a, double lon) {
  // In an area 0..360, -10 becomes 350. A longitude that no turn brings inside comes back
  // unchanged and projects off the map.
  if (lon < a.x1 && lon + 360 <= a.x2) return lon + 360;
  if (lon > a.x2 && lon - 360 >= a.x1) return lon - 360;
  return lon;
}

gui::Color colourOf(std::uint32_t c) {
  return gui::Color{c};
}

void paintLand(const MapDocument& doc, const Coastlines& coast, gui::Canvas& canvas) {
  const gui::Size size = canvas.size();
  auto image = std::make_shared<gui::Image>(size.width, size.height);
  const MapArea& a = doc.area();
  for (int y = 0; y < size.height; ++y) {
    // The half takes the middle of the pixel: over -180..180 on 720 pixels, the first column
    // stands for -179.75.
    const double lat = a.y2 - (y + 0.5) * (a.y2 - a.y1) / size.height;
    for (int x = 0; x < size.width; ++x) {
      const double lon = a.x1 + (x + 0.5) * (a.x2 - a.x1) / size.width;
      const gui::Color c = coast.land(lon, lat) ? kLand : kWater;
      // Four bytes a pixel: red, green, blue and full opacity.
      std::uint8_t* p = image->at(x, y);
      p[0] = std::uint8_t(c.red());
      p[1] = std::uint8_t(c.green());
      p[2] = std::uint8_t(c.blue());
      p[3] = 255;
    }
  }
  const gui::Rect all{0, 0, size.width, size.height};
  canvas.drawImage({.image = image, .name = "land", .dest = all, .source = all});
}

// A polyline broken where it jumps across the map (the date line).
void polyline(gui::Canvas& canvas, const std::vector<gui::Point>& points) {
  // Two neighbours more than half the width apart are taken for a crossing of the map's edge. On
  // 800 pixels a step from 790 to 5 ends one run and starts another; without the break a line
  // would run right across the map. A run of a single point draws nothing.
  const int jump = canvas.size().width / 2;
  std::vector<gui::Point> run;
  for (const gui::Point& p : points) {
    if (!run.empty() && std::abs(p.x - run.back().x) > jump) {
      if (run.size() > 1) canvas.polyline(run);
      run.clear();
    }
    run.push_back(p);
  }
  if (run.size() > 1) canvas.polyline(run);
}

void paintShores(const MapDocument& doc, const Coastlines& coast, gui::Canvas& canvas) {
  const MapArea& a = doc.area();
  canvas.setPen(gui::Pen(kShore, 1));
  std::vector<gui::Point> points;
  // Shores are stored once round the earth; the shifted pass fills the part of the area east of
  // 180.
  for (double shift : {0.0, 360.0}) {
    if (shift > 0 && a.x2 <= 180) break;
    for (const auto& line : coast.shorelines()) {
      points.clear();
      for (const Coastlines::Point& p : line)
        points.push_back(
            project(a, canvas.size(), p.longitude / 100.0 + shift, p.latitude / 100.0));
      polyline(canvas, points);
    }
  }
}

std::string fieldName(double lon, double lat, bool squares) {
  std::string name;
  // Expects a point inside the field, not on its border, and a longitude from -180 to below 180;
  // outside the locator range the name is empty. For 7, 51.5: 187 / 20 gives J, 141.5 / 10 gives
  // O, then 7 / 2 gives 3 and 1.5 gives 1, so JO31.
  const int x = int(std::floor((lon + 180) / 20)), y = int(std::floor((lat + 90) / 10));
  if (x < 0 || x > 17 || y < 0 || y > 17) return name;
  name += char('A' + x);
  name += char('A' + y);
  if (squares) {
    name += char('0' + int(std::floor(std::fmod(lon + 180, 20) / 2)));
    name += char('0' + int(std::floor(std::fmod(lat + 90, 10))));
  }
  return name;
}

void paintGrid(const MapDocument& doc, gui::Canvas& canvas) {
  if (doc.gridMode() == 0) return;
  const MapArea& a = doc.area();
  const bool squares = doc.gridMode() == 2;
  const int dx = squares ? 2 : 20, dy = squares ? 1 : 10;
  const gui::Size size = canvas.size();
  canvas.setPen(gui::Pen(kGrid, 1));
  // The first grid line at or inside the area's edge: with x1 = -175 and steps of 20 it is -160.
  const int firstX = int(std::ceil((a.x1 + 180.0) / dx)) * dx - 180;
  const int firstY = int(std::ceil((a.y1 + 90.0) / dy)) * dy - 90;
  for (int lon = firstX; lon <= a.x2; lon += dx) {
    const int x = project(a, size, lon, 0).x;
    canvas.line({x, 0}, {x, size.height});
  }
  for (int lat = firstY; lat <= a.y2; lat += dy) {
    const int y = project(a, size, a.x1, lat).y;
    canvas.line({0, y}, {size.width, y});
  }
  // Label mode 2: the locator in every field; else along the bottom and left edges only.
  canvas.setFont(gui::Font("Arial", 7));
  canvas.setTextColor(kLabel);
  canvas.setBackMode(gui::BackMode::kTransparent);
  const bool every = doc.labelMode() == 2;
  // Starts one field early to reach those cut by the west or south edge. With x1 = -175 the field
  // from -180 is labelled too; with x1 = -180 the one from -200 ends at the edge and is skipped
  // below.
  for (int lon = firstX - dx; lon < a.x2; lon += dx)
    for (int lat = firstY - dy; lat < a.y2; lat += dy) {
      if (lon + dx <= a.x1 || lat + dy <= a.y1) continue;
      const bool edge = lon <= a.x1 || lat <= a.y1;
      if (!every && !edge) continue;
      // A cut field gets its label at the area's edge, since its own corner is off the map.
      const double west = std::max<double>(lon, a.x1), south = std::max<double>(lat, a.y1);
      const gui::Point p = project(a, size, west, south);
      // The name is taken from the centre, which is clear of the field borders, and brought below
      // 180 for fieldName().
      const double centreLon = lon + dx / 2.0;
      canvas.textOut({p.x + 2, p.y - 12}, fieldName(centreLon > 180 ? centreLon - 360 : centreLon,
                                                    lat + dy / 2.0, squares));
    }
}

// Outer and inner corners alternate, starting at the top as y grows downwards: five points give
// ten corners 36 degrees apart. The radius follows the width, and the vertical part is scaled by
// height / width to fit the box.
std::vector<gui::Point> starPoints(const gui::Rect& r, int points, double inner) {
  std::vector<gui::Point> out;
  const double cx = r.left + r.width / 2.0, cy = r.top + r.height / 2.0;
  for (int i = 0; i < points * 2; ++i) {
    const double radius = (i % 2 ? inner : 1.0) * r.width / 2.0;
    const double angle = std::numbers::pi * i / points - std::numbers::pi / 2;
    out.push_back({int(std::lround(cx + radius * std::cos(angle))),
                   int(std::lround(cy + radius * std::sin(angle) * r.height / r.width))});
  }
  return out;
}

// Takes `share` off each side, rounded down, but leaves at least one pixel: 6 pixels at 0.33 lose
// 1 on each side and keep 4.
gui::Rect inset(const gui::Rect& r, double share) {
  const int dx = int(r.width * share), dy = int(r.height * share);
  return {r.left + dx, r.top + dy, std::max(1, r.width - 2 * dx), std::max(1, r.height - 2 * dy)};
}

void paintFigure(const MapDocument& doc, const MapFigure& f, gui::Canvas& canvas) {
  double west = 0, south = 0, w = 0, h = 0;
  if (!locatorBox(f.locator, west, south, w, h)) return;
  const MapArea& a = doc.area();
  west = intoArea(a, west);
  const gui::Point sw = project(a, canvas.size(), west, south);
  const gui::Point ne = project(a, canvas.size(), west + w, south + h);
  // Squares that come out tiny on a wide map are drawn 6 pixels large, centred on their true
  // place: from 100 to 102 the box starts at 101 - 3 = 98.
  gui::Rect r{sw.x, ne.y, std::max(ne.x - sw.x, 6), std::max(sw.y - ne.y, 6)};
  if (ne.x - sw.x < 6) r.left = (sw.x + ne.x) / 2 - 3;
  if (sw.y - ne.y < 6) r.top = (sw.y + ne.y) / 2 - 3;
  const gui::Color c = colourOf(f.colour);
  canvas.setPen(gui::Pen(c, std::max(1, f.width)));
  // Pen and brush set here hold for the shapes below, apart from code 0, which takes a hollow
  // brush, and the crosses, which need a pen of at least 2.
  canvas.setBrush(f.filled ? gui::Brush(c) : gui::Brush::hollow());
  const auto tri = [&](bool up) {
    const gui::Rect q = inset(r, 0.1);
    const int top = up ? q.top : q.bottom() - 1, base = up ? q.bottom() - 1 : q.top;
    const gui::Point p[] = {{q.left + q.width / 2, top}, {q.right() - 1, base}, {q.left, base}};
    canvas.polygon(p);
  };
  const auto cross = [&](bool diagonal) {
    const gui::Rect q = inset(r, 0.15);
    canvas.setPen(gui::Pen(c, std::max(2, f.width)));
    if (diagonal) {
      canvas.line({q.left, q.top}, {q.right(), q.bottom()});
      canvas.line({q.right() - 1, q.top}, {q.left - 1, q.bottom()});
    } else {
      canvas.line({q.left + q.width / 2, q.top}, {q.left + q.width / 2, q.bottom()});
      canvas.line({q.left, q.top + q.height / 2}, {q.right(), q.top + q.height / 2});
    }
  };
  // Several codes share a shape and differ in the inset: 1, 10, 11 and 15 are rectangles at 0.1,
  // 0.2, 0.33 and 0. A code without a case draws nothing.
  switch (f.code) {
    case 0:  // the square's frame, always open
      canvas.setBrush(gui::Brush::hollow());
      canvas.rectangle(r);
      break;
    case 1:
      canvas.rectangle(inset(r, 0.1));
      break;
    case 2:
      canvas.ellipse(inset(r, 0.1));
      break;
    case 3:
      tri(true);
      break;
    case 4: {
      const gui::Rect q = inset(r, 0.05);
      const gui::Point p[] = {{q.left + q.width / 2, q.top},
                              {q.right() - 1, q.top + q.height / 2},
                              {q.left + q.width / 2, q.bottom() - 1},
                              {q.left, q.top + q.height / 2}};
      canvas.polygon(p);
      break;
    }
    case 5:
      cross(true);
      break;
    case 10:
      canvas.rectangle(inset(r, 0.2));
      break;
    case 11:
      canvas.rectangle(inset(r, 0.33));
      break;
    case 12:
      canvas.ellipse(inset(r, 0.3));
      break;
    case 13:
      tri(false);
      break;
    case 14:
      cross(false);
      break;
    case 15:  // the whole square
      canvas.rectangle(r);
      break;
    case 16:
      canvas.polygon(starPoints(inset(r, 0.05), 5, 0.45));
      break;
  }
}

void paintLine(const MapDocument& doc, const MapLine& l, gui::Canvas& canvas) {
  canvas.setPen(gui::Pen(colourOf(l.colour), std::max(1, l.width)));
  std::vector<gui::Point> points;
  // Points are brought into the area one by one, so a line leaving at one side may come back at
  // the other; polyline() breaks it there.
  for (const auto& [lon, lat] : greatCircle(l.lon1, l.lat1, l.lon2, l.lat2))
    points.push_back(project(doc.area(), canvas.size(), intoArea(doc.area(), lon), lat));
  polyline(canvas, points);
}

void paintCaption(const MapDocument& doc, gui::Canvas& canvas) {
  if (doc.caption().empty()) return;
  // The font is set first because the box is measured with it. The box ends 4 pixels above the
  // lower edge: height - 12 + 8.
  canvas.setFont(gui::Font("Arial", 9, gui::FW_BOLD));
  const gui::Size text = canvas.measure(canvas.font(), doc.caption());
  const gui::Rect box{4, canvas.size().height - text.height - 12, text.width + 12, text.height + 8};
  canvas.setPen(gui::Pen(gui::RGB(0, 0, 0), 1));
  canvas.setBrush(gui::Brush(gui::RGB(255, 255, 255)));
  canvas.rectangle(box);
  canvas.setTextColor(gui::RGB(0, 0, 0));
  canvas.setBackMode(gui::BackMode::kTransparent);
  canvas.textOut({box.left + 6, box.top + 4}, doc.caption());
}

}  // namespace

// The area must have some width and height, as section() ensures. Over -180..180 on 720 pixels,
// longitude 6 falls at 186 / 360 * 720 = 372. Positions off the map give coordinates off the
// canvas.
gui::Point project(const MapArea& a, gui::Size size, double lon, double lat) {
  const double x = (lon - a.x1) / double(a.x2 - a.x1) * size.width;
  const double y = (a.y2 - lat) / double(a.y2 - a.y1) * size.height;
  // Clamped before rounding, so a far-off position still fits an int.
  const auto clampInt = [](double v) { return int(std::lround(std::clamp(v, -1e6, 1e6))); };
  return {clampInt(x), clampInt(y)};
}

// Turns both ends into unit vectors and blends them by angle, so the points are evenly spaced
// along the arc. Gives steps + 1 points, both ends included, with longitudes in -180..180 whatever
// form came in. Halfway from 0, 0 to 90, 0 both weights are 0.707, which gives 45, 0.
std::vector<std::pair<double, double>> greatCircle(double lon1, double lat1, double lon2,
                                                   double lat2, int steps) {
  const auto vec = [](double lon, double lat) {
    return std::array<double, 3>{std::cos(lat * kRad) * std::cos(lon * kRad),
                                 std::cos(lat * kRad) * std::sin(lon * kRad), std::sin(lat * kRad)};
  };
  const auto a = vec(lon1, lat1), b = vec(lon2, lat2);
  // Rounding can push the product just past 1, where acos has no value.
  const double dot = std::clamp(a[0] * b[0] + a[1] * b[1] + a[2] * b[2], -1.0, 1.0);
  const double omega = std::acos(dot);
  std::vector<std::pair<double, double>> out;
  for (int i = 0; i <= steps; ++i) {
    const double t = double(i) / steps;
    double p[3];
    // With both ends at one place sin(omega) would be a division by zero; the start point is
    // repeated instead.
    if (omega < 1e-9) {
      for (int k = 0; k < 3; ++k) p[k] = a[k];
    } else {
      const double s1 = std::sin((1 - t) * omega) / std::sin(omega);
      const double s2 = std::sin(t * omega) / std::sin(omega);
      for (int k = 0; k < 3; ++k) p[k] = s1 * a[k] + s2 * b[k];
    }
    out.emplace_back(std::atan2(p[1], p[0]) / kRad,
                     std::atan2(p[2], std::hypot(p[0], p[1])) / kRad);
  }
  return out;
}

void paintMap(const MapDocument& doc, const Coastlines& coast, gui::Canvas& canvas) {
  const gui::Size size = canvas.size();
  canvas.fillRect({0, 0, size.width, size.height}, gui::Brush(kWater));
  // Without a section there is no area to project onto, so the canvas stays plain water.
  if (!doc.hasMap() || size.width <= 0 || size.height <= 0) return;
  // Land must come first: its image covers the whole canvas and would hide anything drawn earlier.
  paintLand(doc, coast, canvas);
  paintShores(doc, coast, canvas);
  paintGrid(doc, canvas);
  for (const MapFigure& f : doc.figures()) paintFigure(doc, f, canvas);
  for (const MapLine& l : doc.lines()) paintLine(doc, l, canvas);
  for (const MapText& t : doc.texts()) {
    canvas.setFont(gui::Font("Arial", t.size, gui::FW_BOLD));
    canvas.setTextColor(colourOf(t.colour));
    canvas.setBackMode(gui::BackMode::kTransparent);
    canvas.textOut(project(doc.area(), size, intoArea(doc.area(), t.x), t.y), t.text);
  }
  paintCaption(doc, canvas);
}

}  // namespace awards::maps::program
