/*
 * Turns form text into a Form and back. readForm cuts the text into lines, split breaks each into
 * a keyword, a word and attributes, and readStatement checks these and adds the result to the
 * Form. The helpers throw a Fault that holds only a reason; readForm catches it, adds the line
 * number and returns a FormError, so reading stops at the first fault. Statements build on earlier
 * ones: an item joins the last band, and a font it names must already be declared. writeForm
 * writes its statements in an order that meets this.
 */
#include "platform/report/form_reader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "platform/os/regular_file.h"

namespace report {
namespace {

// Forms are a few kilobytes; a bigger file is not one.
constexpr std::size_t kMaxFormBytes = 1 << 20;
// Ten metres: enough for any page, small enough that tenths of a millimetre never overflow.
constexpr double kMaxMillimetres = 10000;

// Thrown by helpers that do not know which line they work on; readForm catches it and supplies the
// number.
struct Fault {
  std::string reason;
};

// The lambda takes unsigned char because std::tolower is undefined for the negative values a plain
// char may have above 127.
std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// One line: its keyword, an optional bare word after it, and name=value attributes.
struct Statement {
  std::string keyword;
  std::string word;
  // Names are in lower case; values keep their case and have lost their quotes.
  std::map<std::string, std::string> attrs;
};

// Walks the line once with `i`, which both lambdas advance. For example, band Group height=8
// expr="a=""b""" gives the keyword band, the word group, height 8 and the expression a="b".
Statement split(std::string_view line) {
  Statement s;
  std::size_t i = 0;
  auto blanks = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  };
  // Stops at "=" as well as at blanks, so an unquoted value cannot hold one: in x=a=b the value is
  // a, and the second "=" is then met as an empty name and refused.
  auto bare = [&] {
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '=') ++i;
    return std::string(line.substr(start, i - start));
  };
  blanks();
  s.keyword = lower(bare());
  for (;;) {
    blanks();
    if (i >= line.size()) break;
    std::string name = lower(bare());
    if (name.empty()) throw Fault{"unexpected \"=\""};
    // No "=" right after the name makes it the bare word, which is allowed once and only before
    // the attributes. So "height = 8" with blanks is refused.
    if (i >= line.size() || line[i] != '=') {
      if (!s.word.empty() || !s.attrs.empty()) throw Fault{"\"" + name + "\" without a value"};
      s.word = name;
      continue;
    }
    ++i;
    std::string value;
    if (i < line.size() && line[i] == '"') {
      ++i;
      for (;;) {
        if (i >= line.size()) throw Fault{"unterminated quoted value of \"" + name + "\""};
        if (line[i] == '"') {
          // A doubled quote stands for one quote, a single one ends the value. Testing i + 1 first
          // keeps a quote at the end of the line from being looked past.
          if (i + 1 < line.size() && line[i + 1] == '"') {
            value += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        value += line[i++];
      }
    } else {
      value = bare();
    }
    // emplace leaves an existing entry alone and reports false, so a repeated attribute is a fault
    // and not a silent choice between two values.
    if (!s.attrs.emplace(name, value).second) throw Fault{"\"" + name + "\" given twice"};
  }
  return s;
}

// Rounds to the nearest tenth: "12.34" is 123.4 tenths and gives 123. An empty text needs its own
// test because strtod leaves `end` at the terminator there, as after a good number. The finite
// test catches "nan", which passes both range comparisons.
Units millimetres(const std::string& text, const std::string& what) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(v) || v < -kMaxMillimetres ||
      v > kMaxMillimetres)
    throw Fault{"\"" + what + "\" is no length in millimetres: \"" + text + "\""};
  return static_cast<Units>(std::lround(v * 10));
}

// Each part goes through millimetres, so the gap in "1,,2" is refused there, before the count is
// compared.
std::vector<Units> lengths(const std::string& text, std::size_t count, const std::string& what) {
  std::vector<Units> out;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) out.push_back(millimetres(part, what));
  if (out.size() != count)
    throw Fault{"\"" + what + "\" needs " + std::to_string(count) + " lengths"};
  return out;
}

// strtol returns the nearest limit of long when the number is too big, and the range test refuses
// that too. "12.5" fails because `end` stops at the point.
int whole(const std::string& text, int low, int high, const std::string& what) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < low || v > high)
    throw Fault{"\"" + what + "\" must be a whole number from " + std::to_string(low) + " to " +
                std::to_string(high)};
  return static_cast<int>(v);
}

bool yes(const std::string& text, const std::string& what) {
  const std::string v = lower(text);
  if (v == "yes" || v == "true") return true;
  if (v == "no" || v == "false") return false;
  throw Fault{"\"" + what + "\" must be yes or no"};
}

// Reads the attributes of one statement, refusing any it does not know.
class Attrs {
 public:
  explicit Attrs(const Statement& s) : s_(s) {}
  std::optional<std::string> get(const std::string& name) {
    // Noted even when the attribute is absent, so that done() refuses just the names never asked
    // for.
    used_.push_back(name);
    auto it = s_.attrs.find(name);
    if (it == s_.attrs.end()) return std::nullopt;
    return it->second;
  }
  std::string need(const std::string& name) {
    auto v = get(name);
    if (!v) throw Fault{"\"" + s_.keyword + "\" needs \"" + name + "\""};
    return *v;
  }
  // Call it after the last get or need, since a name not yet asked for counts as unknown. This is
  // how a box refuses "font": readItem returns before asking for it.
  void done() const {
    for (const auto& [name, value] : s_.attrs)
      if (std::find(used_.begin(), used_.end(), name) == used_.end())
        throw Fault{"\"" + s_.keyword + "\" has no attribute \"" + name + "\""};
  }

 private:
  // A reference, so the statement has to outlive this reader.
  const Statement& s_;
  std::vector<std::string> used_;
};

// Used by the reader and by bandName, so a kind added here is known to both. The keys are in lower
// case because split lowers the bare word.
const std::map<std::string, BandKind>& bandKinds() {
  static const std::map<std::string, BandKind> kinds = {
      {"title", BandKind::kTitle},   {"header", BandKind::kHeader}, {"group", BandKind::kGroup},
      {"detail", BandKind::kDetail}, {"footer", BandKind::kFooter},
  };
  return kinds;
}

// An attribute left out keeps the value already in `page`. The order matters: orientation may swap
// the size just read, and the room test comes last, when size and margins are both final.
void readPage(Attrs& a, PageSetup& page) {
  if (auto size = a.get("size")) {
    const std::string s = lower(*size);
    if (s == "a4") {
      page.width = 2100, page.height = 2970;
    } else if (s == "a5") {
      page.width = 1480, page.height = 2100;
    } else if (s == "letter") {
      page.width = 2159, page.height = 2794;
    } else {
      std::string pair = *size;
      // "210x297" becomes "210,297", which lengths reads as 2100 by 2970.
      std::replace(pair.begin(), pair.end(), 'x', ',');
      std::replace(pair.begin(), pair.end(), 'X', ',');
      auto wh = lengths(pair, 2, "size");
      page.width = wh[0], page.height = wh[1];
    }
  }
  if (auto o = a.get("orientation")) {
    const std::string v = lower(*o);
    if (v == "landscape") {
      // A size already wider than high stays as it is; swapping it would turn it upright.
      if (page.width < page.height) std::swap(page.width, page.height);
    } else if (v != "portrait") {
      throw Fault{"\"orientation\" must be portrait or landscape"};
    }
  }
  if (auto m = a.get("margins")) {
    auto v = lengths(*m, 4, "margins");
    page.left = v[0], page.top = v[1], page.right = v[2], page.bottom = v[3];
  }
  // For example, A5 is 1480 wide, and side margins of 80 and 70 mm leave 1480 - 800 - 700 = -20,
  // which is refused.
  if (page.width <= 0 || page.height <= 0 || page.printableWidth() <= 0 ||
      page.printableHeight() <= 0)
    throw Fault{"the margins leave no room on the page"};
}

Item readItem(const Statement& s, Attrs& a, const Form& form) {
  Item item;
  if (s.keyword == "line") {
    item.kind = ItemKind::kLine;
    auto from = lengths(a.need("from"), 2, "from");
    auto to = lengths(a.need("to"), 2, "to");
    // The extent may be negative: from 10,50 to 60,20 gives width 500 and height -300. That is why
    // lines return before the sign test that the other kinds go through.
    item.x = from[0], item.y = from[1], item.width = to[0] - from[0], item.height = to[1] - from[1];
    return item;
  }
  auto at = lengths(a.need("at"), 2, "at");
  auto size = lengths(a.need("size"), 2, "size");
  item.x = at[0], item.y = at[1], item.width = size[0], item.height = size[1];
  if (item.width < 0 || item.height < 0) throw Fault{"\"size\" must not be negative"};
  if (s.keyword == "box") {
    item.kind = ItemKind::kBox;
    return item;
  }
  item.kind = s.keyword == "text" ? ItemKind::kText : ItemKind::kField;
  item.text = item.kind == ItemKind::kText ? a.need("value") : a.need("expr");
  if (auto f = a.get("font")) {
    // Only fonts declared earlier in the text are known here. Without this test a misspelt name
    // would go unnoticed, because Form::font falls back to the first font.
    const bool known = std::any_of(form.fonts.begin(), form.fonts.end(),
                                   [&](const FontDef& d) { return lower(d.name) == lower(*f); });
    if (!known) throw Fault{"no font named \"" + *f + "\""};
    item.font = *f;
  }
  if (auto al = a.get("align")) {
    const std::string v = lower(*al);
    if (v == "left")
      item.align = Align::kLeft;
    else if (v == "center" || v == "centre")
      item.align = Align::kCenter;
    else if (v == "right")
      item.align = Align::kRight;
    else
      throw Fault{"\"align\" must be left, center or right"};
  }
  return item;
}

// Fills the form as it goes and looks for unknown attributes only at the end, so a Fault can leave
// the form half changed. readForm then returns the error and drops the form.
void readStatement(const Statement& s, Form& form, bool& sawReport) {
  Attrs a(s);
  if (!s.word.empty() && s.keyword != "band") throw Fault{"unexpected word \"" + s.word + "\""};
  if (s.keyword == "report") {
    sawReport = true;
    form.title = a.get("title").value_or("");
  } else if (s.keyword == "page") {
    readPage(a, form.page);
  } else if (s.keyword == "font") {
    FontDef f;
    f.name = a.need("name");
    f.face = a.get("face").value_or(f.face);
    if (auto size = a.get("size")) f.points = whole(*size, 4, 96, "size");
    if (auto b = a.get("bold")) f.bold = yes(*b, "bold");
    if (auto i = a.get("italic")) f.italic = yes(*i, "italic");
    form.fonts.push_back(f);
  } else if (s.keyword == "source") {
    SourceDef src;
    src.name = a.need("name");
    src.file = a.get("file").value_or("");
    src.index = a.get("index").value_or("");
    src.order = a.get("order").value_or("");
    form.sources.push_back(src);
  } else if (s.keyword == "variable") {
    form.variables.push_back({a.need("name"), a.get("value").value_or("")});
  } else if (s.keyword == "filter") {
    form.filter = a.need("expr");
  } else if (s.keyword == "labels") {
    LabelGrid g;
    g.columns = whole(a.need("columns"), 1, 20, "columns");
    g.rows = whole(a.need("rows"), 1, 50, "rows");
    g.width = millimetres(a.need("width"), "width");
    g.height = millimetres(a.need("height"), "height");
    if (auto h = a.get("hgap")) g.hgap = millimetres(*h, "hgap");
    if (auto v = a.get("vgap")) g.vgap = millimetres(*v, "vgap");
    if (auto o = a.get("order")) {
      const std::string v = lower(*o);
      if (v != "across" && v != "down") throw Fault{"\"order\" must be across or down"};
      g.across = v == "across";
    }
    if (g.width <= 0 || g.height <= 0) throw Fault{"a label needs a width and a height"};
    form.labels = g;
  } else if (s.keyword == "band") {
    auto kind = bandKinds().find(s.word);
    if (kind == bandKinds().end())
      throw Fault{"\"band\" must be title, header, group, detail or footer"};
    Band band;
    band.kind = kind->second;
    band.height = millimetres(a.need("height"), "height");
    if (band.height < 0) throw Fault{"\"height\" must not be negative"};
    // Groups may repeat, and their order in the text is their nesting, outermost first. The other
    // kinds are found by kind alone, so a second one could not be told from the first.
    if (band.kind == BandKind::kGroup)
      band.expression = a.need("expr");
    else if (form.band(band.kind))
      throw Fault{"a second \"" + s.word + "\" band"};
    form.bands.push_back(band);
  } else if (s.keyword == "text" || s.keyword == "field" || s.keyword == "line" ||
             s.keyword == "box") {
    if (form.bands.empty()) throw Fault{"\"" + s.keyword + "\" outside a band"};
    form.bands.back().items.push_back(readItem(s, a, form));
  } else {
    throw Fault{"unknown statement \"" + s.keyword + "\""};
  }
  a.done();
}

}  // namespace

// For groups this finds only the outermost. The pointer holds until `bands` changes.
const Band* Form::band(BandKind kind) const {
  for (const Band& b : bands)
    if (b.kind == kind) return &b;
  return nullptr;
}

// Case is ignored, and of two fonts with the same name the first wins. The fallback is static so
// that the returned reference stays valid for a form without fonts.
const FontDef& Form::font(const std::string& name) const {
  static const FontDef fallback;
  for (const FontDef& f : fonts)
    if (lower(f.name) == lower(name)) return f;
  return fonts.empty() ? fallback : fonts.front();
}

FormResult readForm(std::string_view text) {
  Form form;
  bool sawReport = false;
  int number = 0;
  std::size_t pos = 0;
  // With "<=" even an empty text or the empty rest after a final newline counts as a line; `pos`
  // then passes the size and the loop ends.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    // strtod and strtol take a zero byte for the end of the text, so anything behind it in a
    // number would go unnoticed.
    if (line.find('\0') != std::string_view::npos) return FormError{number, "a zero byte"};
    // Compares six characters only: "reports" gets past here and is refused by readStatement as an
    // unknown statement.
    if (!sawReport && lower(line.substr(first, 6)) != "report")
      return FormError{number, "a form begins with \"report\""};
    try {
      Statement s = split(line);
      Band* last = form.bands.empty() ? nullptr : &form.bands.back();
      const std::size_t items = last ? last->items.size() : 0;
      readStatement(s, form, sawReport);
      if (s.keyword == "band") form.bands.back().line = number;
      // After a band statement `last` is the band before the new one or null, so the address test
      // fails and the pointer is not followed, even if the vector has moved. After an item
      // statement it is still the last band.
      if (last && last == &form.bands.back() && last->items.size() > items)
        last->items.back().line = number;
    } catch (const Fault& f) {
      return FormError{number, f.reason};
    }
  }
  if (!sawReport) return FormError{0, "no \"report\" statement"};
  // The layout uses the detail band without testing for it, so a form lacking one has to stop
  // here.
  if (!form.band(BandKind::kDetail)) return FormError{0, "no detail band"};
  return form;
}

FormResult readFormFile(const std::string& path) {
  // A folder, FIFO or device of that name is refused, never waited on.
  const std::optional<std::string> text = os::readRegularFile(path, kMaxFormBytes);
  // errno is looked at right after the failed read, before another call can change it.
  if (!text && errno == EFBIG) return FormError{0, "the file is too large for a form"};
  if (!text && (errno == EISDIR || errno == os::kNotRegularFile))
    return FormError{0, "the name is no plain file"};
  if (!text) return FormError{0, "the file cannot be read"};
  return readForm(*text);
}

namespace {

// Mirrors split: a"b is written as "a""b".
std::string quoted(const std::string& v) {
  std::string out = "\"";
  for (char c : v) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// 1234 gives "123.4" and 2100 gives "210". From -1 to -9 the whole part is 0 and carries no sign,
// so the minus is added: -5 gives "-0.5".
std::string mm(Units u) {
  std::string s = std::to_string(u / 10);
  if (u % 10) s += "." + std::to_string(std::abs(u % 10));
  if (u < 0 && u > -10) s = "-" + s;
  return s;
}

const char* bandName(BandKind k) {
  for (const auto& [name, kind] : bandKinds())
    if (kind == k) return name.c_str();
  return "detail";
}

}  // namespace

// Fonts go out before bands because readItem looks them up. The line numbers kept for messages are
// not written.
std::string writeForm(const Form& form) {
  std::ostringstream out;
  out << "report title=" << quoted(form.title) << "\n";
  const PageSetup& p = form.page;
  // No orientation is needed, since width and height are already stored as turned.
  out << "page size=" << mm(p.width) << "x" << mm(p.height) << " margins=" << mm(p.left) << ","
      << mm(p.top) << "," << mm(p.right) << "," << mm(p.bottom) << "\n";
  for (const FontDef& f : form.fonts)
    out << "font name=" << quoted(f.name) << " face=" << quoted(f.face) << " size=" << f.points
        << (f.bold ? " bold=yes" : "") << (f.italic ? " italic=yes" : "") << "\n";
  for (const SourceDef& s : form.sources) {
    out << "source name=" << quoted(s.name);
    if (!s.file.empty()) out << " file=" << quoted(s.file);
    if (!s.index.empty()) out << " index=" << quoted(s.index);
    if (!s.order.empty()) out << " order=" << quoted(s.order);
    out << "\n";
  }
  for (const VariableDef& v : form.variables)
    out << "variable name=" << quoted(v.name) << " value=" << quoted(v.value) << "\n";
  if (!form.filter.empty()) out << "filter expr=" << quoted(form.filter) << "\n";
  if (const auto& g = form.labels)
    out << "labels columns=" << g->columns << " rows=" << g->rows << " width=" << mm(g->width)
        << " height=" << mm(g->height) << " hgap=" << mm(g->hgap) << " vgap=" << mm(g->vgap)
        << " order=" << (g->across ? "across" : "down") << "\n";
  // Indexed by Align, so the words must stay in the order of its enumerators.
  static const char* aligns[] = {"left", "center", "right"};
  for (const Band& b : form.bands) {
    out << "band " << bandName(b.kind) << " height=" << mm(b.height);
    if (b.kind == BandKind::kGroup) out << " expr=" << quoted(b.expression);
    out << "\n";
    for (const Item& i : b.items) {
      if (i.kind == ItemKind::kLine) {
        // Items hold an extent while the text names the end point, so the start is added back.
        out << "  line from=" << mm(i.x) << "," << mm(i.y) << " to=" << mm(i.x + i.width) << ","
            << mm(i.y + i.height) << "\n";
        continue;
      }
      out << "  "
          << (i.kind == ItemKind::kBox    ? "box"
              : i.kind == ItemKind::kText ? "text"
                                          : "field")
          << " at=" << mm(i.x) << "," << mm(i.y) << " size=" << mm(i.width) << "," << mm(i.height);
      if (i.kind == ItemKind::kBox) {
        out << "\n";
        continue;
      }
      // An empty name has to be left out: read back, it would be looked up among the fonts and
      // normally refused.
      if (!i.font.empty()) out << " font=" << quoted(i.font);
      if (i.align != Align::kLeft) out << " align=" << aligns[static_cast<int>(i.align)];
      out << (i.kind == ItemKind::kText ? " value=" : " expr=") << quoted(i.text) << "\n";
    }
  }
  return out.str();
}

}  // namespace report
