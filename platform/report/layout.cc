/*
 * Turns a form and its tables into pages of placed items. The Layouter constructor compiles each
 * expression first, so a bad one is reported before a record is read; run then walks the main area
 * and fills either bands or a label grid. `y_` is the next free position on the last page of
 * `doc_`, and the page number sits in `scope_`, where expressions find it. The key range set on
 * the area must be cleared on the way out, by run or, after a runtime error, by layOut.
 */
#include "platform/report/layout.h"

#include <optional>

#include "platform/report/filter_scope.h"
#include "platform/xbase/date.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"

namespace report {
namespace {

// Thrown by compile while the Layouter is being built, before a key range is set, so layOut has no
// range to clear for it.
struct Failure {
  FormError error;
};

// Points into the caller's form, which has to outlive the layout.
struct CompiledItem {
  const Item* item;
  xbase::Expression expr;  // fields only
};

struct CompiledBand {
  const Band* band = nullptr;
  xbase::Expression group;
  std::vector<CompiledItem> items;
};

// Numbers are written with their own width and decimals and then trimmed, so alignment is left to
// the item. A value of no listed type prints as nothing.
std::string display(const xbase::Value& v) {
  switch (v.type()) {
    case xbase::ValueType::kString:
      return v.asString();
    case xbase::ValueType::kNumber:
      return xbase::ALLTRIM(xbase::STR(v.asNumber(), xbase::layoutOf(v.number())));
    case xbase::ValueType::kDate:
      return xbase::DTOC(v.asDate());
    case xbase::ValueType::kLogic:
      return v.asLogic() ? "T" : "F";
    default:
      return {};
  }
}

class SourceAreas final : public xbase::AreaResolver {
 public:
  explicit SourceAreas(const std::vector<NamedArea>& sources) {
    for (const NamedArea& s : sources)
      areas_.emplace_back(xbase::Symbol(s.name), &s.area->record());
  }
  const xbase::RecordBinding* area(xbase::Symbol alias) const override {
    for (const auto& [name, record] : areas_)
      if (name == alias) return record;
    return nullptr;
  }

 private:
  std::vector<std::pair<xbase::Symbol, const xbase::RecordBinding*>> areas_;
};

class Layouter {
 public:
  // The options must be complete before the first compile, which reads them. They point at the
  // member areas_, so a copied Layouter would still refer to the original.
  explicit Layouter(const LayoutInput& in)
      : in_(in), form_(*in.form), scope_(in.variables), areas_(in.sources) {
    options_ = xbase::layoutOptions(in.records->schema());
    options_.areas = &areas_;
    for (const VariableDef& v : form_.variables) options_.names.push_back(xbase::Symbol(v.name));
    options_.names.push_back(xbase::Symbol(kPageVariable));
    for (const Band& b : form_.bands) compileBand(b);
    for (const std::string& f : in.filters) {
      if (f.find_first_not_of(' ') == std::string::npos) continue;
      filters_.push_back(compile(f, 0, "filter"));
    }
    // A label run tests its filters before the first page exists; a filter that reads the page
    // number sees 1 there.
    setPageNumber(1);
  }

  // Works once per object, as it moves `doc_` out. The area goes to the top only after the range
  // is set, because the range decides which record is first.
  Document run() {
    doc_.page = form_.page;
    table::WorkArea& area = *in_.records;
    for (const NamedArea& s : in_.sources) s.area->goTop();
    restrictToKeyRange(area);
    area.goTop();
    if (form_.labels) {
      runLabels(area);
    } else {
      runBands(area);
    }
    area.clearScope();
    return std::move(doc_);
  }

 private:
  xbase::Expression compile(const std::string& text, int line, const char* what) {
    auto r = xbase::tryCompile(text, options_);
    // Positions count from 0 inside and from 1 in the message.
    if (!r.ok())
      throw Failure{{line, std::string(what) + " \"" + text + "\": " + r.error->description +
                               " at position " + std::to_string(r.position + 1)}};
    return r.expression;
  }

  void compileBand(const Band& b) {
    CompiledBand c{&b, {}, {}};
    if (b.kind == BandKind::kGroup) c.group = compile(b.expression, b.line, "group expression");
    for (const Item& item : b.items) {
      CompiledItem ci{&item, {}};
      if (item.kind == ItemKind::kField) ci.expr = compile(item.text, item.line, "expression");
      c.items.push_back(std::move(ci));
    }
    if (b.kind == BandKind::kGroup)
      groups_.push_back(std::move(c));
    else
      bands_[static_cast<int>(b.kind)] = std::move(c);
  }

  void setPageNumber(std::size_t n) {
    xbase::Number number{static_cast<double>(n), true};
    scope_.set(xbase::Symbol(kPageVariable), xbase::Value(number));
  }

  const CompiledBand* band(BandKind k) const {
    const CompiledBand& b = bands_[static_cast<int>(k)];
    return b.band ? &b : nullptr;
  }
  Units height(BandKind k) const { return band(k) ? band(k)->band->height : 0; }

  xbase::Context context() const { return {&in_.records->record(), &scope_, &areas_}; }

  bool passes() const {
    for (const xbase::Expression& f : filters_)
      if (!f.test(context())) return false;
    return true;
  }

  // Reads only the keys the filters allow when the detail order is on the compared key.
  void restrictToKeyRange(table::WorkArea& area) {
    // Without an active order there are no keys to narrow. The first filter that gives a range is
    // enough, since passes() still tests all filters on each record.
    if (area.order() == 0) return;
    auto info = area.orderInfo(0);
    if (!info || info->keyType != 'C' || info->descending) return;
    for (const std::string& f : in_.filters) {
      auto range = keyRangeFor(f, info->keyExpr);
      if (!range) continue;
      area.setScope(range->top ? xbase::Value(*range->top) : xbase::Value(),
                    range->bottom ? xbase::Value(*range->bottom) : xbase::Value());
      return;
    }
  }

  // `left` and `top` count from the printable corner, so the margins are added here. With a left
  // margin of 100, a label at 700 and an item at 20, the item lands at 820. Fields are evaluated
  // on the record the area stands on now.
  void place(const CompiledBand& b, Units left, Units top) {
    Page& page = doc_.pages.back();
    for (const CompiledItem& ci : b.items) {
      const Item& item = *ci.item;
      PageItem out{item.kind,
                   form_.page.left + left + item.x,
                   form_.page.top + top + item.y,
                   item.width,
                   item.height,
                   {},
                   form_.font(item.font),
                   item.align};
      if (item.kind == ItemKind::kText) out.text = item.text;
      if (item.kind == ItemKind::kField) out.text = display(ci.expr.evaluate(context()));
      page.items.push_back(std::move(out));
    }
  }

  // A limit of 0 means no limit.
  bool full() const { return in_.maxPages > 0 && int(doc_.pages.size()) >= in_.maxPages; }

  void newPage() {
    doc_.pages.emplace_back();
    // Must come before the title and header are placed, as their fields may print the page number.
    setPageNumber(doc_.pages.size());
    y_ = 0;
    if (doc_.pages.size() == 1 && band(BandKind::kTitle)) {
      place(*band(BandKind::kTitle), 0, y_);
      y_ += height(BandKind::kTitle);
    }
    if (band(BandKind::kHeader)) {
      place(*band(BandKind::kHeader), 0, y_);
      y_ += height(BandKind::kHeader);
    }
  }

  void endPage() {
    if (band(BandKind::kFooter))
      place(*band(BandKind::kFooter), 0, form_.page.printableHeight() - height(BandKind::kFooter));
  }

  // Starts a new page when `h` does not fit below the current position; false when the page
  // limit is reached.
  bool room(Units h) {
    const Units bottom = form_.page.printableHeight() - height(BandKind::kFooter);
    // On a default A4 page with a footer of 100, bottom is 2770 - 100 = 2670, so a band of 80 at
    // 2600 moves on. A band too tall for any page is placed at the top of the body anyway; moving
    // it would only leave an empty page behind.
    if (y_ + h <= bottom || y_ == topOfBody_) return true;
    // The footer comes before the limit test, so the last page allowed has one too. Callers return
    // on false without calling endPage, which would place it twice.
    endPage();
    if (full()) return false;
    newPage();
    topOfBody_ = y_;
    return true;
  }

  void runBands(table::WorkArea& area) {
    // Opened before the loop, so a report without records still has a page with its title, header
    // and footer.
    newPage();
    topOfBody_ = y_;
    std::vector<std::optional<xbase::Value>> last(groups_.size());
    for (; !area.eof(); area.skip(1)) {
      if (!passes()) continue;
      bool changed = false;
      for (std::size_t g = 0; g < groups_.size(); ++g) {
        xbase::Value v = groups_[g].group.evaluate(context());
        // Once set, `changed` stays set for the groups further in. With groups on region and city,
        // a new region starts a new city group even if the city has the same name.
        changed = changed || !last[g] || !(*last[g] == v);
        last[g] = v;
        if (!changed) continue;
        if (!room(groups_[g].band->height)) return;
        place(groups_[g], 0, y_);
        y_ += groups_[g].band->height;
      }
      const CompiledBand& detail = *band(BandKind::kDetail);
      if (!room(detail.band->height)) return;
      place(detail, 0, y_);
      y_ += detail.band->height;
    }
    endPage();
  }

  void runLabels(table::WorkArea& area) {
    const LabelGrid& g = *form_.labels;
    const int perPage = g.columns * g.rows;
    // Starts as if a page were full, so the first record that passes opens page one.
    int slot = perPage;
    for (; !area.eof(); area.skip(1)) {
      if (!passes()) continue;
      if (slot == perPage) {
        if (full()) return;
        doc_.pages.emplace_back();
        setPageNumber(doc_.pages.size());
        slot = 0;
      }
      // With 3 columns and 8 rows, slot 10 is column 1, row 3 when filling across and column 1,
      // row 2 when filling down.
      const int col = g.across ? slot % g.columns : slot / g.rows;
      const int row = g.across ? slot / g.columns : slot % g.rows;
      place(*band(BandKind::kDetail), col * (g.width + g.hgap), row * (g.height + g.vgap));
      ++slot;
    }
    // No record passed: one blank page is returned, not an empty document.
    if (doc_.pages.empty()) doc_.pages.emplace_back();
  }

  const LayoutInput& in_;
  const Form& form_;
  xbase::CompileOptions options_;
  xbase::Scope scope_;  // the page number, over the caller's variables
  SourceAreas areas_;
  std::vector<xbase::Expression> filters_;
  // Indexed by BandKind, so its size must cover each enumerator. The group place stays empty
  // because groups are kept in groups_.
  CompiledBand bands_[5];
  std::vector<CompiledBand> groups_;
  Document doc_;
  Units y_ = 0;
  Units topOfBody_ = 0;
};

}  // namespace

// A negative page limit only compiles the form: the result is a document without pages or the
// first fault, and no record is read.
std::variant<Document, FormError> layOut(const LayoutInput& input) {
  try {
    Layouter l(input);
    if (input.maxPages < 0) return Document{input.form->page, {}};
    return l.run();
  } catch (const Failure& f) {
    return f.error;
  } catch (const xbase::RuntimeError& e) {
    // The error skipped the clearScope at the end of run, and the caller's area would otherwise
    // stay narrowed.
    input.records->clearScope();
    return FormError{0, e.error().description};
  }
}

}  // namespace report
