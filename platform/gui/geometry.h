// Points, sizes and rectangles in pixels. The model keeps geometry top-left with y down, as GDI
// drawing does; the framework's ORIGIN, SIZE and mouse POINT count y upward from the bottom edge of
// the containing area. The conversions between the two live here and nowhere else.
#pragma once

namespace gui {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  constexpr int right() const { return left + width; }
  constexpr int bottom() const { return top + height; }
  constexpr Point topLeft() const { return {left, top}; }
  constexpr Size size() const { return {width, height}; }
  constexpr bool contains(Point p) const {
    return p.x >= left && p.x < right() && p.y >= top && p.y < bottom();
  }
  bool operator==(const Rect&) const = default;
};

// The widths of a frame around an area on each side.
struct Margins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Margins&) const = default;
};

// `r` with its frame `m` around it.
constexpr Rect grown(const Rect& r, const Margins& m) {
  return {r.left - m.left, r.top - m.top, r.width + m.left + m.right, r.height + m.top + m.bottom};
}
// What lies inside the frame `m` of `r`.
constexpr Rect shrunk(const Rect& r, const Margins& m) {
  return {r.left + m.left, r.top + m.top, r.width - m.left - m.right, r.height - m.top - m.bottom};
}

// A point given top-left in an area `areaHeight` pixels high, counted from the bottom edge.
// Its own inverse: the same formula turns a framework point back into a top-left one.
constexpr Point flipY(Point p, int areaHeight) {
  return {p.x, areaHeight - p.y};
}

// The framework origin (lower-left corner, y up) of `r` inside an area `areaHeight` high.
constexpr Point lowerLeftOrigin(const Rect& r, int areaHeight) {
  return {r.left, areaHeight - r.bottom()};
}
// The top-left corner of a `size` placed with its lower-left corner at framework `origin`.
constexpr Point topLeftFromOrigin(Point origin, Size size, int areaHeight) {
  return {origin.x, areaHeight - origin.y - size.height};
}

}  // namespace gui
