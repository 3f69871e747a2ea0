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

void addLine(report::Page& page, report::Units x1, report::Units y1, report::Units x2,
             report::Units y2) {
  page.items.push_back(
      {.kind = report::ItemKind::kLine, .x = x1, .y = y1, .width = x2 - x1, .height = y2 - y1});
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
  const double scale = std::min(out.page.printableWidth() / degreesWide,
                                (out.page.printableHeight() - 100) / degreesHigh);
  p.width = report::Units(degreesWide * scale);
  p.height = report::Units(degreesHigh * scale);
  page.items.push_back({.kind = report::ItemKind::kBox,
                        .x = p.left,
                        .y = p.top,
                        .width = p.width,
                        .height = p.height});
  for (double shift : {0.0, 360.0}) {
    if (shift > 0 && doc.area().x2 <= 180) break;
    for (const auto& line : coast.shorelines())
      for (std::size_t i = 1; i < line.size(); ++i) {
        const double lon1 = line[i - 1].longitude / 100.0 + shift,
                     lat1 = line[i - 1].latitude / 100.0;
        const double lon2 = line[i].longitude / 100.0 + shift, lat2 = line[i].latitude / 100.0;
        if (p.inside(lon1, lat1) && p.inside(lon2, lat2))
          addLine(page, p.x(lon1), p.y(lat1), p.x(lon2), p.y(lat2));
      }
  }
  if (doc.gridMode() != 0) {
    const int dx = doc.gridMode() == 2 ? 2 : 20, dy = doc.gridMode() == 2 ? 1 : 10;
    const MapArea& a = doc.area();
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
    page.items.push_back({.kind = report::ItemKind::kBox,
                          .x = p.x(west),
                          .y = p.y(south + h),
                          .width = std::max(p.x(west + w) - p.x(west), 10),
                          .height = std::max(p.y(south) - p.y(south + h), 10)});
  }
  for (const MapLine& l : doc.lines()) {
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
  for (const MapText& t : doc.texts())
    page.items.push_back(
        {.x = p.x(t.x), .y = p.y(t.y), .width = 1000, .height = 50, .text = t.text});
  if (!doc.caption().empty())
    page.items.push_back({.x = p.left,
                          .y = p.top + p.height + 30,
                          .width = p.width,
                          .height = 50,
                          .text = doc.caption()});
  out.pages.push_back(std::move(page));
  return out;
}

bool printMap(const MapDocument& doc, const Coastlines& coast, const std::string& pdfPath) {
  return report::printDocument(mapPage(doc, coast), "VelMap", pdfPath);
}

}  // namespace awards::maps::program
