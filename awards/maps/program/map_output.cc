/*
 * Brings a finished map document to a picture, a PNG file or a printed page. The picture goes
 * through paintMap() on a raster canvas, while the page is built separately from boxes, lines and
 * texts in page units, so a change to what is drawn has to be made on both paths. The page shares
 * only locatorBox() and greatCircle() with the painter and does its own placing of positions.
 */
#include "awards/maps/program/map_output.h"

#include <algorithm>

#include "awards/maps/program/map_painter.h"
#include "platform/gui/image_io.h"
#include "platform/gui/raster_canvas.h"
#include "platform/report/pdf_output.h"

namespace awards::maps::program {

gui::Image renderMap(const MapDocument& doc, const Coastlines& coast, gui::Size size) {
  gui::RasterCanvas canvas(size, kWater);
  paintMap(doc, coast, canvas);
  return canvas.image();
}

bool saveMapPng(const MapDocument& doc, const Coastlines& coast, gui::Size size,
                const std::string& path) {
  return gui::writePng(path, renderMap(doc, coast, size));
}

namespace {

// Places positions of the map on the printable part of the page, keeping degrees square.
struct PagePlace {
  MapArea area;
  report::Units left = 0, top = 0, width = 0, height = 0;

  report::Units x(double lon) const {
    return left + report::Units((lon - area.x1) / (area.x2 - area.x1) * width);
  }
  report::Units y(double lat) const {
    return top + report::Units((area.y2 - lat) / (area.y2 - area.y1) * height);
  }
  bool inside(double lon, double lat) const {
    return lon >= area.x1 && lon <= area.x2 && lat >= area.y1 && lat <= area.y2;
  }
};

report::PageItem pageItem(report::ItemKind kind, report::Units x, report::Units y,
                          report::Units width, report::Units height, std::string text = {}) {
  report::PageItem item;
  item.kind = kind;
  item.x = x;
  item.y = y;
  item.width = width;
  item.height = height;
  item.text = std::move(text);
  return item;
}

// The item holds the start point and the signed way to the end, so width or height is negative for
// a line running left or up.
void addLine(report::Page& page, report::Units x1, report::Units y1, report::Units x2,
             report::Units y2) {
  page.items.push_back(pageItem(report::ItemKind::kLine, x1, y1, x2 - x1, y2 - y1));
}

}  // namespace

report::Document mapPage(const MapDocument& doc, const Coastlines& coast) {
  report::Document out;
  out.page.width = 2970;
  out.page.height = 2100;
  report::Page page;
  PagePlace p{.area = doc.area(), .left = out.page.left, .top = out.page.top};
  const double degreesWide = doc.area().x2 - doc.area().x1,
               degreesHigh = doc.area().y2 - doc.area().y1;
  // The smaller scale fits both ways. 100 units stay free below for the caption, which begins 30
  // under the map and is 50 high. With 2700 by 1900 printable, a 360 by 180 area gets min(7.5, 10)
  // and becomes 2700 by 1350.
  const double scale = std::min(out.page.printableWidth() / degreesWide,
                                (out.page.printableHeight() - 100) / degreesHigh);
  p.width = report::Units(degreesWide * scale);
  p.height = report::Units(degreesHigh * scale);
  page.items.push_back(pageItem(report::ItemKind::kBox, p.left, p.top, p.width, p.height));
  // The second pass serves areas reaching past 180: a shore at -170 is then also tried at 190.
  for (double shift : {0.0, 360.0}) {
    if (shift > 0 && doc.area().x2 <= 180) break;
    for (const auto& line : coast.shorelines())
      for (std::size_t i = 1; i < line.size(); ++i) {
        const double lon1 = line[i - 1].longitude / 100.0 + shift,
                     lat1 = line[i - 1].latitude / 100.0;
        const double lon2 = line[i].longitude / 100.0 + shift, lat2 = line[i].latitude / 100.0;
        // A segment with an end outside the area is left out whole, not cut at the frame.
        if (p.inside(lon1, lat1) && p.inside(lon2, lat2))
          addLine(page, p.x(lon1), p.y(lat1), p.x(lon2), p.y(lat2));
      }
  }
  if (doc.gridMode() != 0) {
    const int dx = doc.gridMode() == 2 ? 2 : 20, dy = doc.gridMode() == 2 ? 1 : 10;
    const MapArea& a = doc.area();
    // Rounds up to the next grid line: from -175 in steps of 20 it is (5 + 19) / 20 * 20 - 180 =
    // -160. The division needs x1 + 180 not to be negative, which section() ensures.
    for (int lon = (a.x1 + 180 + dx - 1) / dx * dx - 180; lon <= a.x2; lon += dx)
      addLine(page, p.x(lon), p.top, p.x(lon), p.top + p.height);
    for (int lat = (a.y1 + 90 + dy - 1) / dy * dy - 90; lat <= a.y2; lat += dy)
      addLine(page, p.left, p.y(lat), p.left + p.width, p.y(lat));
  }
  for (const MapFigure& f : doc.figures()) {
    double west = 0, south = 0, w = 0, h = 0;
    if (!locatorBox(f.locator, west, south, w, h)) continue;
    if (west < doc.area().x1) west += 360;
    if (!p.inside(west, south)) continue;
    // The north edge is the top of the box. At least 10 units each way keep a subsquare of 1/24
    // degree height visible.
    page.items.push_back(pageItem(report::ItemKind::kBox, p.x(west), p.y(south + h),
                                  std::max(p.x(west + w) - p.x(west), 10),
                                  std::max(p.y(south) - p.y(south + h), 10)));
  }
  for (const MapLine& l : doc.lines()) {
    // 64 steps give 65 points, joined by up to 64 straight pieces.
    const auto points = greatCircle(l.lon1, l.lat1, l.lon2, l.lat2, 64);
    for (std::size_t i = 1; i < points.size(); ++i) {
      auto [lon1, lat1] = points[i - 1];
      auto [lon2, lat2] = points[i];
      if (lon1 < doc.area().x1) lon1 += 360;
      if (lon2 < doc.area().x1) lon2 += 360;
      if (p.inside(lon1, lat1) && p.inside(lon2, lat2))
        addLine(page, p.x(lon1), p.y(lat1), p.x(lon2), p.y(lat2));
    }
  }
  // Only position and wording go to the page; the text's colour and size are not used.
  for (const MapText& t : doc.texts())
    page.items.push_back(pageItem(report::ItemKind::kText, p.x(t.x), p.y(t.y), 1000, 50, t.text));
  if (!doc.caption().empty())
    page.items.push_back(pageItem(report::ItemKind::kText, p.left, p.top + p.height + 30, p.width,
                                  50, doc.caption()));
  out.pages.push_back(std::move(page));
  return out;
}

bool printMap(const MapDocument& doc, const Coastlines& coast, const std::string& pdfPath,
              std::string* reason) {
  return report::printDocument(mapPage(doc, coast), "VelMap", pdfPath, {}, reason);
}

}  // namespace awards::maps::program
