// The finished map as a picture and as a printout: a PNG file of any size, and a landscape A4
// page through the report layer (printed on the default printer, else written as PDF).
#pragma once

#include <string>

#include "awards/maps/program/coastlines.h"
#include "awards/maps/program/map_document.h"
#include "platform/gui/image.h"
#include "platform/report/page.h"

namespace awards::maps::program {

gui::Image renderMap(const MapDocument& doc, const Coastlines& coast, gui::Size size);
bool saveMapPng(const MapDocument& doc, const Coastlines& coast, gui::Size size,
                const std::string& path);

// The map on one landscape A4 page: frame, shorelines, grid, symbols as boxes, lines, texts and
// the caption, in black.
report::Document mapPage(const MapDocument& doc, const Coastlines& coast);
// Prints the page; headless, it becomes `pdfPath`. False, with *reason, when printer or file
// failed.
bool printMap(const MapDocument& doc, const Coastlines& coast, const std::string& pdfPath,
              std::string* reason = nullptr);

}  // namespace awards::maps::program
