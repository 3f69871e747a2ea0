/*
 * Turns laid-out pages into plain text lines or into canvas calls. Both paths walk the same item
 * list, right-trim each text and skip it when nothing remains. Drawing converts item positions and
 * sizes with one scale factor, so screen and PDF differ only in the scale and origin passed in.
 */
#include "platform/report/page.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/xbase/strings.h"

namespace report {

std::vector<std::string> Page::textLines() const {
  // The key is the exact top, so the map yields lines from top to bottom, and items even one unit
  // apart land on separate lines.
  std::map<Units, std::vector<const PageItem*>> rows;
  for (const PageItem& item : items)
    if (item.kind != ItemKind::kLine && item.kind != ItemKind::kBox) rows[item.y].push_back(&item);
  std::vector<std::string> out;
  for (auto& [y, row] : rows) {
    // Stable, so items with the same left edge keep their order in the page's list.
    std::stable_sort(row.begin(), row.end(),
                     [](const PageItem* a, const PageItem* b) { return a->x < b->x; });
    std::string line;
    for (const PageItem* item : row) {
      const std::string_view text = xbase::trimRight(item->text);
      if (text.empty()) continue;
      if (!line.empty()) line += ' ';
      line += text;
    }
    if (!line.empty()) out.push_back(std::move(line));
  }
  return out;
}

// At scale 1.0, 10 points give lround(35.28) = 35 pixels; the floor of 1 keeps a small scale from
// giving height 0.
gui::Font canvasFont(const FontDef& font, double scale) {
  gui::Font f(font.face, font.points, font.bold ? gui::FW_BOLD : gui::FW_NORMAL);
  f.italic = font.italic;
  // A point is 0.3528 mm.
  f.pixelHeight = std::max(1, static_cast<int>(std::lround(font.points * 3.528 * scale)));
  return f;
}

void drawPage(const Page& page, const PageSetup& setup, gui::Canvas& canvas, double scale,
              gui::Point origin) {
  auto px = [scale](Units u) { return static_cast<int>(std::lround(u * scale)); };
  canvas.fillRect({origin.x, origin.y, px(setup.width), px(setup.height)},
                  gui::Brush(gui::RGB(255, 255, 255)));
  canvas.setBackMode(gui::BackMode::kTransparent);
  canvas.setTextColor(gui::RGB(0, 0, 0));
  canvas.setPen(gui::Pen(gui::RGB(0, 0, 0)));
  for (const PageItem& item : page.items) {
    const gui::Rect r{origin.x + px(item.x), origin.y + px(item.y), px(item.width),
                      px(item.height)};
    switch (item.kind) {
      case ItemKind::kLine:
        canvas.line({r.left, r.top}, {r.left + r.width, r.top + r.height});
        break;
      case ItemKind::kBox:
        // The hollow brush leaves the inside unpainted, so items drawn earlier under the box stay
        // visible.
        canvas.setBrush(gui::Brush::hollow());
        canvas.rectangle(r);
        break;
      case ItemKind::kText:
      case ItemKind::kField: {
        const std::string_view text = xbase::trimRight(item.text);
        if (text.empty()) break;
        // One line per item, placed directly: the general text layout (line breaking, clipping
        // per item) costs more than a whole page of text on the PDF painter.
        canvas.setFont(canvasFont(item.font, scale));
        int x = r.left;
        if (item.align != Align::kLeft) {
          // Measured after setFont(), because the width depends on the font. Right-aligned text of
          // 120 pixels in an item 100 wide starts 20 pixels left of the item.
          const int width = canvas.textExtent(text).width;
          x = item.align == Align::kRight ? r.left + r.width - width
                                          : r.left + (r.width - width) / 2;
        }
        canvas.textOut({x, r.top}, text);
        break;
      }
    }
  }
}

}  // namespace report
