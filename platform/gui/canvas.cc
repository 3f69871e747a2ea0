/*
 * Does the geometry, clipping, 3-D edges, text layout and picture placement of a canvas, reducing
 * them to a few basic calls such as fillRect, line, ellipse, textOut and drawImage. A region is a
 * list of rectangles that do not overlap, and the clip is one of these. Drawing state is copied
 * onto a stack by save() and taken back by restore(), which the composite drawings use around
 * their own changes. Text is first laid out into positioned lines, and drawText() then either
 * measures or draws them.
 */
#include "platform/gui/canvas.h"

#include <algorithm>

#include "platform/xbase/codepage.h"

namespace gui {

// --- Regions ---

Rect intersection(Rect a, Rect b) {
  // Right and bottom edges are exclusive, so rectangles that merely touch share nothing. An empty
  // result is all zeros, which lets callers test the width alone.
  const int left = std::max(a.left, b.left), top = std::max(a.top, b.top);
  const int right = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

Region::Region(Rect r) {
  // An empty rectangle is not stored, so a region without area has no rectangles at all.
  if (r.width > 0 && r.height > 0) rects_.push_back(r);
}

bool Region::contains(Point p) const {
  return std::any_of(rects_.begin(), rects_.end(), [p](const Rect& r) { return r.contains(p); });
}

Rect Region::bounds() const {
  // Without this test rects_[0] below would not exist.
  if (rects_.empty()) return {};
  int left = rects_[0].left, top = rects_[0].top, right = rects_[0].right(),
      bottom = rects_[0].bottom();
  for (const Rect& r : rects_) {
    left = std::min(left, r.left);
    top = std::min(top, r.top);
    right = std::max(right, r.right());
    bottom = std::max(bottom, r.bottom());
  }
  return {left, top, right - left, bottom - top};
}

void Region::intersect(Rect r) {
  std::vector<Rect> out;
  for (const Rect& own : rects_)
    if (Rect i = intersection(own, r); i.width > 0) out.push_back(i);
  rects_ = std::move(out);
}

// Replaces each rectangle by what remains around the cut. Taking {3, 3, 4, 4} from {0, 0, 10, 10}
// leaves {0, 0, 10, 3}, {0, 7, 10, 3}, {0, 3, 3, 4} and {7, 3, 3, 4}. The bands take the full
// width and the side parts only the height of the cut, so the pieces do not overlap.
void Region::subtract(Rect cut) {
  std::vector<Rect> out;
  for (const Rect& r : rects_) {
    const Rect i = intersection(r, cut);
    if (i.width == 0) {
      out.push_back(r);
      continue;
    }
    // Up to four pieces: the bands above and below the cut, and the parts left and right of it.
    if (i.top > r.top) out.push_back({r.left, r.top, r.width, i.top - r.top});
    if (i.bottom() < r.bottom())
      out.push_back({r.left, i.bottom(), r.width, r.bottom() - i.bottom()});
    if (i.left > r.left) out.push_back({r.left, i.top, i.left - r.left, i.height});
    if (i.right() < r.right()) out.push_back({i.right(), i.top, r.right() - i.right(), i.height});
  }
  rects_ = std::move(out);
}

void Region::unite(Rect r) {
  if (r.width <= 0 || r.height <= 0) return;
  // Cutting the area out before adding it keeps the rectangles apart, so fillRegion() paints no
  // pixel twice.
  subtract(r);
  rects_.push_back(r);
}

Rect fitKeepingAspect(Size image, Rect box) {
  if (image.width <= 0 || image.height <= 0) return box;
  int w, h;
  // Comparing cross products, in 64 bits against overflow, finds the side that limits the size. An
  // image of 200 x 100 in a box of 100 x 100 compares 10000 with 20000, so the width is kept, the
  // height becomes 50 with rounding, and the result starts 25 down.
  if (std::int64_t(box.width) * image.height <= std::int64_t(box.height) * image.width) {
    w = box.width;
    h = int((std::int64_t(image.height) * box.width + image.width / 2) / image.width);
  } else {
    h = box.height;
    w = int((std::int64_t(image.width) * box.height + image.height / 2) / image.height);
  }
  return {box.left + (box.width - w) / 2, box.top + (box.height - h) / 2, w, h};
}

// --- State ---

Canvas::Canvas(Size size) : size_(size) {
  state_.clip = Region({0, 0, size.width, size.height});
}

void Canvas::setClip(const Region& region) {
  // The region replaces the old clip and is then cut to the canvas, so the clip cannot reach
  // beyond the surface.
  state_.clip = region;
  state_.clip.intersect({0, 0, size_.width, size_.height});
}

void Canvas::intersectClip(Rect r) {
  state_.clip.intersect(r);
}

void Canvas::excludeClip(Rect r) {
  state_.clip.subtract(r);
}

void Canvas::save() {
  saved_.push_back(state_);
}

bool Canvas::restore() {
  // A restore() without a matching save() changes nothing and returns false.
  if (saved_.empty()) return false;
  state_ = std::move(saved_.back());
  saved_.pop_back();
  return true;
}

// --- Lines and fills ---

void Canvas::lineTo(Point p) {
  line(state_.current, p);
  state_.current = p;
}

void Canvas::polyline(std::span<const Point> points) {
  // Starting at the second point means that fewer than two points draw nothing.
  for (std::size_t i = 1; i < points.size(); ++i) line(points[i - 1], points[i]);
}

void Canvas::frameRect(Rect r, const Brush& brush) {
  if (r.width <= 0 || r.height <= 0) return;
  // The frame is one pixel thick and lies inside the rectangle, hence the - 1 at the exclusive
  // bottom and right edges.
  fillRect({r.left, r.top, r.width, 1}, brush);
  fillRect({r.left, r.bottom() - 1, r.width, 1}, brush);
  fillRect({r.left, r.top, 1, r.height}, brush);
  fillRect({r.right() - 1, r.top, 1, r.height}, brush);
}

void Canvas::fillRegion(const Region& region, const Brush& brush) {
  for (const Rect& r : region.rects()) fillRect(r, brush);
}

// --- 3-D primitives ---

namespace {

// One ring of an edge: `light` along the top and left, `dark` along the bottom and right.
void edgeRing(Canvas& c, Rect r, unsigned flags, Color light, Color dark) {
  // The dark sides are drawn last, so with all four sides the bottom left and top right corners
  // come out dark.
  const Brush lb(light), db(dark);
  if (flags & BF_TOP) c.fillRect({r.left, r.top, r.width, 1}, lb);
  if (flags & BF_LEFT) c.fillRect({r.left, r.top, 1, r.height}, lb);
  if (flags & BF_BOTTOM) c.fillRect({r.left, r.bottom() - 1, r.width, 1}, db);
  if (flags & BF_RIGHT) c.fillRect({r.right() - 1, r.top, 1, r.height}, db);
}

Rect shrink(Rect r, unsigned flags) {
  if (flags & BF_LEFT) ++r.left, --r.width;
  if (flags & BF_TOP) ++r.top, --r.height;
  if (flags & BF_RIGHT) --r.width;
  if (flags & BF_BOTTOM) --r.height;
  // The size stops at 0 when a rectangle is too small for its edge.
  r.width = std::max(r.width, 0);
  r.height = std::max(r.height, 0);
  return r;
}

}  // namespace

Rect edgeInterior(Rect r, unsigned edge, unsigned flags) {
  // The outer and the inner ring each take one pixel from the sides in `flags`: {0, 0, 20, 20}
  // with both rings and all sides gives {2, 2, 16, 16}. This must stay in step with the rings
  // drawEdge() draws.
  if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) r = shrink(r, flags);
  if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) r = shrink(r, flags);
  return r;
}

void Canvas::drawEdge(Rect& r, unsigned edge, unsigned flags) {
  // The soft style swaps the two light colours between the outer and the inner raised ring.
  const bool soft = flags & BF_SOFT;
  Rect inner = r;
  if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
    if (edge & BDR_RAISEDOUTER)
      edgeRing(*this, inner, flags, sysColor(soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT),
               sysColor(COLOR_3DDKSHADOW));
    else
      edgeRing(*this, inner, flags, sysColor(COLOR_BTNSHADOW), sysColor(COLOR_BTNHIGHLIGHT));
    inner = shrink(inner, flags);
  }
  if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
    if (edge & BDR_RAISEDINNER)
      edgeRing(*this, inner, flags, sysColor(soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT),
               sysColor(COLOR_BTNSHADOW));
    else
      edgeRing(*this, inner, flags, sysColor(COLOR_3DDKSHADOW), sysColor(COLOR_3DLIGHT));
    inner = shrink(inner, flags);
  }
  if (flags & BF_MIDDLE) fillRect(inner, Brush::system(COLOR_BTNFACE));
  // The caller's rectangle changes only with BF_ADJUST; up to here the work was done on a copy.
  if (flags & BF_ADJUST) r = edgeInterior(r, edge, flags);
}

void Canvas::drawFrameControl(Rect r, unsigned type, unsigned state) {
  if (type != DFC_BUTTON) return;
  if (state & DFCS_BUTTONPUSH) {
    Rect face = r;
    drawEdge(face, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    return;
  }
  // The mark is a square of at most 13 pixels, at the left and centred in height: a rectangle 20
  // high puts it 3 pixels down.
  const int side = std::min({r.width, r.height, 13});
  Rect box{r.left, r.top + (r.height - side) / 2, side, side};
  const Color mark = sysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
  if (state & DFCS_BUTTONRADIO) {
    save();
    setPen(Pen(sysColor(COLOR_BTNSHADOW)));
    setBrush(Brush::system(COLOR_WINDOW));
    ellipse(box);
    if (state & DFCS_CHECKED) {
      setPen(Pen(mark));
      setBrush(Brush(mark));
      // Four pixels are left on each side, so a box of 13 gets a dot of 5.
      ellipse({box.left + 4, box.top + 4, side - 8, side - 8});
    }
    restore();
    return;
  }
  Rect inside = box;
  // BF_ADJUST moves `inside` past the edge, so the fill below leaves the edge visible.
  drawEdge(inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  fillRect(inside, Brush::system(COLOR_WINDOW));
  if (state & DFCS_CHECKED) {
    save();
    setPen(Pen(mark, 2));
    // The tick is two strokes. For a box of 13 at the origin, `inside` is {2, 2, 9, 9}, and the
    // strokes run from (4, 6) to (5, 8) and on to (9, 4).
    line({inside.left + 2, inside.top + inside.height / 2},
         {inside.left + inside.width / 2 - 1, inside.bottom() - 3});
    line({inside.left + inside.width / 2 - 1, inside.bottom() - 3},
         {inside.right() - 2, inside.top + 2});
    restore();
  }
}

void Canvas::drawFocusRect(Rect r) {
  const Brush dot(sysColor(COLOR_WINDOWTEXT));
  // Every second pixel is filled, which gives a dotted line that depends on no pen.
  for (int x = r.left; x < r.right(); x += 2) {
    fillRect({x, r.top, 1, 1}, dot);
    fillRect({x, r.bottom() - 1, 1, 1}, dot);
  }
  for (int y = r.top; y < r.bottom(); y += 2) {
    fillRect({r.left, y, 1, 1}, dot);
    fillRect({r.right() - 1, y, 1, 1}, dot);
  }
}

// --- Text ---

Size Canvas::measure(const Font& font, std::string_view text) const {
  return measureText(font, text);
}

namespace {

// A paragraph with its prefix characters taken out: the characters shown and the index of the
// one to underline (-1 for none).
struct Shown {
  std::u32string chars;
  int underline = -1;
};

Shown stripPrefixes(std::u32string_view in, unsigned format) {
  Shown out;
  if (format & DT_NOPREFIX) {
    out.chars = in;
    return out;
  }
  for (std::size_t i = 0; i < in.size(); ++i) {
    // A prefix is dropped and the character after it is taken as it stands, so "&&" shows one "&".
    // Only the first marked character is underlined: "&Cut && &Paste" becomes "Cut & Paste" with
    // index 0.
    if (in[i] == U'&' && i + 1 < in.size()) {
      ++i;
      if (in[i] != U'&' && out.underline < 0 && !(format & DT_HIDEPREFIX))
        out.underline = int(out.chars.size());
    } else if (in[i] == U'&') {
      continue;  // a trailing "&" shows nothing
    }
    out.chars.push_back(in[i]);
  }
  return out;
}

// Aligns laid-out lines in `r` as `format` asks, one below the other.
void placeLines(std::vector<TextLine>& lines, Rect r, unsigned format, int lineHeight) {
  int y = r.top;
  // Vertical alignment applies only to single-line text; other text starts at the top.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      y = r.top + (r.height - lineHeight) / 2;
    else if (format & DT_BOTTOM)
      y = r.bottom() - lineHeight;
  }
  for (TextLine& line : lines) {
    int x = r.left;
    if (format & DT_CENTER)
      x = r.left + (r.width - line.width) / 2;
    else if (format & DT_RIGHT)
      x = r.right() - line.width;
    line.origin = {x, y};
    // Until now underlineX was relative to the start of the line.
    line.underlineX += x;
    y += lineHeight;
  }
}

// ASCII text that lays out as one line as given: single-line or without line ends, and without
// prefix characters to take out.
bool plainLine(std::string_view text, unsigned format) {
  const bool single = format & DT_SINGLELINE, prefixes = !(format & DT_NOPREFIX);
  // Bytes from 0x80 up belong to characters outside ASCII and take the long way through
  // conversion.
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80 || (!single && (c == '\r' || c == '\n')) ||
        (prefixes && c == '&'))
      return false;
  return true;
}

}  // namespace

std::vector<TextLine> Canvas::layoutText(Rect r, std::string_view text, unsigned format) const {
  const Font& font = state_.font;
  // Empty text is measured for the height, so an empty line is as high as the others.
  const int lineHeight = measure(font, "").height;
  const bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
  if (!wrap && plainLine(text, format)) {
    // Nothing to split, strip or convert (a grid cell): one line as given.
    std::vector<TextLine> lines(1);
    lines[0].text = text;
    lines[0].width = measure(font, text).width;
    placeLines(lines, r, format, lineHeight);
    return lines;
  }
  // Working on whole characters keeps a break or an underline from splitting a multi-byte one.
  const std::u32string all = xbase::toChars(text);

  // Paragraphs end at CR LF, CR or LF unless the text is one line.
  std::vector<std::u32string_view> paragraphs;
  std::u32string_view rest = all;
  if (format & DT_SINGLELINE) {
    paragraphs.push_back(rest);
  } else {
    for (;;) {
      const std::size_t end = rest.find_first_of(U"\r\n");
      // The last part is added even when empty, so text ending in a line break gets an empty line
      // after it.
      paragraphs.push_back(rest.substr(0, end));
      if (end == std::u32string_view::npos) break;
      std::size_t next = end + 1;
      // CR LF counts as one break; without this step it would give an extra empty paragraph.
      if (rest[end] == U'\r' && next < rest.size() && rest[next] == U'\n') ++next;
      rest = rest.substr(next);
    }
  }

  auto width = [&](std::u32string_view s) { return measure(font, xbase::fromChars(s)).width; };
  std::vector<TextLine> lines;
  auto addLine = [&](const Shown& p, std::size_t from, std::size_t to) {
    TextLine line;
    const std::u32string_view part = std::u32string_view(p.chars).substr(from, to - from);
    line.text = xbase::fromChars(part);
    line.width = width(part);
    // The underline index counts from the start of the paragraph, so only the line containing that
    // character gets it; -1 fits no line.
    if (p.underline >= int(from) && p.underline < int(to)) {
      line.underlineX = width(part.substr(0, std::size_t(p.underline) - from));
      line.underlineWidth = width(part.substr(std::size_t(p.underline) - from, 1));
    }
    lines.push_back(std::move(line));
  };
  for (std::u32string_view para : paragraphs) {
    const Shown p = stripPrefixes(para, format);
    if (!wrap) {
      addLine(p, 0, p.chars.size());
      continue;
    }
    // Greedy breaking at blanks; a word wider than the rectangle stands alone on its line.
    const std::u32string_view chars = p.chars;
    const std::size_t n = chars.size();
    std::size_t start = 0;
    do {
      // `fit` is the end of the last word that fits, and `i` the start of the next one to try. If
      // each character is 1 wide and the rectangle 5, "aa bb cc" moves `fit` to 2 and then 5, "cc"
      // no longer fits, and the lines are "aa bb" and "cc".
      std::size_t fit = start, i = start;
      while (i < n) {
        std::size_t wordEnd = i;
        while (wordEnd < n && chars[wordEnd] != U' ') ++wordEnd;
        // Testing `fit > start` accepts the first word at any width, so each round gets ahead.
        if (fit > start && width(chars.substr(start, wordEnd - start)) > r.width) break;
        fit = wordEnd;
        for (i = wordEnd; i < n && chars[i] == U' ';) ++i;
      }
      addLine(p, start, fit);
      // Blanks at a break belong to neither line. The loop tests at its end, so an empty paragraph
      // still gives one line.
      for (start = fit; start < n && chars[start] == U' ';) ++start;
    } while (start < n);
  }

  placeLines(lines, r, format, lineHeight);
  return lines;
}

int Canvas::drawText(Rect& r, std::string_view text, unsigned format) {
  const std::vector<TextLine> lines = layoutText(r, text, format);
  const int lineHeight = measure(state_.font, "").height;
  const int height = int(lines.size()) * lineHeight;
  // Measuring draws nothing and keeps left and top. The incoming width still matters, as wrapping
  // used it.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const TextLine& line : lines) widest = std::max(widest, line.width);
    r.width = widest;
    r.height = height;
    return height;
  }
  // The narrower clip must not outlast this call.
  save();
  if (!(format & DT_NOCLIP)) intersectClip(r);
  const Brush underline(state_.textColor);
  for (const TextLine& line : lines) {
    textOut(line.origin, line.text);
    // The underline takes the bottom pixel row of the line.
    if (line.underlineWidth > 0)
      fillRect({line.underlineX, line.origin.y + lineHeight - 1, line.underlineWidth, 1},
               underline);
  }
  restore();
  return height;
}

// --- Pictures ---

void Canvas::drawBitmap(const Bitmap& bitmap, Point at) {
  if (bitmap.empty()) return;
  const Size s = bitmap.size();
  drawImage({bitmap.shared(),
             bitmap.source(),
             {at.x, at.y, s.width, s.height},
             {0, 0, s.width, s.height}});
}

void Canvas::stretchBitmap(const Bitmap& bitmap, Rect dest, bool keepAspect, StretchMode mode) {
  if (bitmap.empty()) return;
  const Size s = bitmap.size();
  // The picture is centred in the given rectangle, and the strips beside it are not painted.
  if (keepAspect) dest = fitKeepingAspect(s, dest);
  drawImage({bitmap.shared(), bitmap.source(), dest, {0, 0, s.width, s.height}, mode});
}

void Canvas::drawIcon(const Icon& icon, Rect dest) {
  if (icon.empty()) return;
  const Size s = icon.size();
  // Only icons pass the final true; the two bitmap calls leave that field out.
  drawImage(
      {icon.shared(), icon.source(), dest, {0, 0, s.width, s.height}, StretchMode::kCopy, true});
}

}  // namespace gui
