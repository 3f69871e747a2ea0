/*
 * Turns text commands into the state of one map. apply() splits a command at its first colon,
 * picks the handler by name and returns the handler's result code; each handler checks its
 * arguments in full before it changes anything, so a refused command leaves the drawing as it was.
 * A map section must come before grid, figures, lines and texts, and a new section starts the
 * drawing afresh. Showing and printing are only reported through the event, for the caller to
 * carry out.
 */
#include "awards/maps/program/map_document.h"

#include <charconv>
#include <cmath>

namespace awards::maps::program {
namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// With a smaller `most`, the last field takes the rest of the text, commas included, and loses one
// leading space at most: with 5, "10,50,00FF0000,12, Hello, all" ends in "Hello, all". An empty
// text still gives one empty field.
std::vector<std::string_view> fields(std::string_view s, std::size_t most = 64) {
  std::vector<std::string_view> out;
  while (out.size() + 1 < most) {
    const std::size_t comma = s.find(',');
    if (comma == std::string_view::npos) break;
    out.push_back(trimmed(s.substr(0, comma)));
    s.remove_prefix(comma + 1);
  }
  out.push_back(most == 64 ? trimmed(s) : s.substr(s.starts_with(' ') ? 1 : 0));
  return out;
}

// The whole field must be used up, so "12x" and an empty field fail, and so does a number too
// large for an int.
bool whole(std::string_view s, int& n) {
  s = trimmed(s);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return ec == std::errc() && end == s.data() + s.size();
}

bool real(std::string_view s, double& n) {
  s = trimmed(s);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(n);
}

// Exactly eight hex digits without a prefix, the first two being 00: "00FF8000" passes, "FF8000"
// does not.
bool colour(std::string_view s, std::uint32_t& c) {
  s = trimmed(s);
  if (s.size() != 8) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), c, 16);
  return ec == std::errc() && end == s.data() + s.size() && c <= 0xFFFFFF;
}

// These are the codes paintFigure() has a shape for; a new shape needs its code in both places.
bool validCode(int code) {
  return (code >= 0 && code <= 5) || (code >= 10 && code <= 16);
}

}  // namespace

bool locatorBox(std::string_view loc, double& west, double& south, double& width, double& height) {
  if (loc.size() != 4 && loc.size() != 6) return false;
  const auto in = [](char c, char lo, char hi) { return c >= lo && c <= hi; };
  if (!in(loc[0], 'A', 'R') || !in(loc[1], 'A', 'R') || !in(loc[2], '0', '9') ||
      !in(loc[3], '0', '9'))
    return false;
  // JO31: J is 9 and 3 gives 6 degrees, so west is 180 + 6 - 180 = 6; O is 14, so south is 140 + 1
  // - 90 = 51.
  west = (loc[0] - 'A') * 20.0 + (loc[2] - '0') * 2.0 - 180.0;
  south = (loc[1] - 'A') * 10.0 + (loc[3] - '0') - 90.0;
  width = 2.0;
  height = 1.0;
  if (loc.size() == 6) {
    // Clearing the case bit lets the subsquare come in either case, while the first two letters
    // must be capitals. A bad subsquare returns false after west and south were set, so the
    // results count only on true.
    const char a = static_cast<char>(loc[4] & ~0x20), b = static_cast<char>(loc[5] & ~0x20);
    if (!in(a, 'A', 'X') || !in(b, 'A', 'X')) return false;
    width = 2.0 / 24;
    height = 1.0 / 24;
    west += (a - 'A') * width;
    south += (b - 'A') * height;
  }
  return true;
}

int MapDocument::apply(std::string_view command, MapEvent& event) {
  event = MapEvent::kNone;
  const std::size_t colon = command.find(':');
  const std::string_view name = command.substr(0, colon);
  const std::string_view args =
      colon == std::string_view::npos ? std::string_view() : command.substr(colon + 1);
  if (name == "drawmap") {
    if (!trimmed(args).empty()) return section(args);
    if (!hasMap_) return kNoMap;
    event = MapEvent::kShow;
    return kOk;
  }
  if (name == "StartPrint") {
    int kind = 0;
    if (!whole(args, kind) || kind < 1 || kind > 2) return kBadParameter;
    printing_ = true;
    return kOk;
  }
  if (name == "StopPrint") {
    if (!trimmed(args).empty()) return kBadParameter;
    if (!printing_) return kOk;
    // The request ends even when there is no map to print.
    printing_ = false;
    if (!hasMap_) return kNoMap;
    event = MapEvent::kPrint;
    return kOk;
  }
  // Handled ahead of the map check, so a caption can be set or cleared before any section; the
  // next section drops it.
  if (name == "overlay") return overlay(args);
  int (MapDocument::*step)(std::string_view) = nullptr;
  if (name == "DrawGrid")
    step = &MapDocument::grid;
  else if (name == "DrawFigure")
    step = &MapDocument::figure;
  else if (name == "DrawLine")
    step = &MapDocument::line;
  else if (name == "DrawText")
    step = &MapDocument::text;
  else
    return kBadCommand;
  // An unknown name has already been answered with kBadCommand, map or not.
  if (!hasMap_) return kNoMap;
  return (this->*step)(args);
}

int MapDocument::section(std::string_view args) {
  const auto f = fields(args);
  MapArea a;
  int fifth = 0;
  if (f.size() != 5 || !whole(f[0], a.x1) || !whole(f[1], a.y1) || !whole(f[2], a.x2) ||
      !whole(f[3], a.y2) || !whole(f[4], fifth))
    return kBadParameter;
  // The limits are tested before the difference is taken, so it cannot overflow. Both -180..180
  // and 0..360 pass.
  if (a.x1 >= a.x2 || a.y1 >= a.y2 || a.x1 < -180 || a.x2 > 360 || a.x2 - a.x1 > 360 ||
      a.y1 < -90 || a.y2 > 90)
    return kBadParameter;
  // The print request outlives the reset, so StartPrint may come before the section it is meant
  // for.
  const bool printing = printing_;
  *this = MapDocument();
  printing_ = printing;
  hasMap_ = true;
  area_ = a;
  return kOk;
}

int MapDocument::grid(std::string_view args) {
  const auto f = fields(args);
  int g = 0, l = 0;
  if (f.size() != 2 || !whole(f[0], g) || !whole(f[1], l) || g < 1 || g > 2 || l < 1 || l > 2)
    return kBadParameter;
  grid_ = g;
  label_ = l;
  return kOk;
}

int MapDocument::figure(std::string_view args) {
  const auto f = fields(args);
  MapFigure fig;
  std::uint32_t second = 0;
  double w = 0, s = 0, wd = 0, h = 0;
  if (f.size() != 7 || !locatorBox(f[0], w, s, wd, h) || !whole(f[1], fig.code) ||
      !validCode(fig.code) || !colour(f[2], fig.colour) || !colour(f[3], second) ||
      !whole(f[4], fig.width) || fig.width < 0 || fig.width > 20 || !f[5].empty() ||
      (f[6] != "0" && f[6] != "1"))
    return kBadParameter;
  fig.locator = std::string(f[0]);
  // The last field works the other way round from what one expects: "0" is filled, "1" open.
  fig.filled = f[6] == "0";
  figures_.push_back(std::move(fig));
  return kOk;
}

int MapDocument::line(std::string_view args) {
  const auto f = fields(args);
  MapLine l;
  if (f.size() != 7 || !real(f[0], l.lon1) || !real(f[1], l.lat1) || !real(f[2], l.lon2) ||
      !real(f[3], l.lat2) || !colour(f[4], l.colour) || !f[5].empty() || !whole(f[6], l.width) ||
      l.width < 0 || l.width > 20 || std::abs(l.lat1) > 90 || std::abs(l.lat2) > 90 ||
      l.lon1 < -180 || l.lon1 > 360 || l.lon2 < -180 || l.lon2 > 360)
    return kBadParameter;
  lines_.push_back(l);
  return kOk;
}

int MapDocument::text(std::string_view args) {
  const auto f = fields(args, 5);
  MapText t;
  if (f.size() != 5 || !whole(f[0], t.x) || !whole(f[1], t.y) || !colour(f[2], t.colour) ||
      !whole(f[3], t.size) || t.size < 4 || t.size > 72)
    return kBadParameter;
  t.text = std::string(f[4]);
  texts_.push_back(std::move(t));
  return kOk;
}

int MapDocument::overlay(std::string_view args) {
  const std::size_t comma = args.find(',');
  int n = 0;
  if (!whole(args.substr(0, comma), n) || (n != -1 && n != -2 && n != 0 && n != 2))
    return kBadParameter;
  if (comma != std::string_view::npos) {
    // Only 2 takes a text. All after the first comma is the caption, further commas and spaces
    // included; "2," empties it.
    if (n != 2) return kBadParameter;
    caption_ = std::string(args.substr(comma + 1));
    return kOk;
  }
  // -1 clears the drawing overlay, -2 the caption; 2 and 0 switch between overlay and map,
  // which draw alike here.
  if (n == -1) {
    figures_.clear();
    lines_.clear();
    texts_.clear();
  } else if (n == -2) {
    caption_.clear();
  }
  return kOk;
}

}  // namespace awards::maps::program
