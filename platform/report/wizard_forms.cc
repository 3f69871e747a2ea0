/*
 * Builds report forms in memory from the fields of a table. A field list, such as tableFields
 * reads from a table's schema, goes to standardForm for a columned list or to labelForm for a
 * sheet of labels. Both start from base, whose font names their items refer to, and both leave out
 * the fields that no longer fit. Positions and sizes are in tenths of a millimetre.
 */
#include "platform/report/wizard_forms.h"

#include <algorithm>

#include "platform/table/work_area.h"

namespace report {
namespace {

// Tenths of a millimetre a character of a field takes in the 9-point body font, roughly.
constexpr Units kCharWidth = 19;

// Items pick their font by the names "body" and "head", so renaming one here means changing the
// items below as well.
Form base(const std::string& title, const SourceDef& source) {
  Form f;
  f.title = title;
  f.fonts = {{"body", "Arial", 9, false, false}, {"head", "Arial", 14, true, false}};
  f.sources = {source};
  return f;
}

// Dates are wrapped in DToS, which gives eight digits such as 20240105; standardForm reckons with
// that width.
std::string fieldText(const xbase::FieldInfo& f) {
  return f.type == 'D' ? "DToS(" + std::string(f.name.name()) + ")" : std::string(f.name.name());
}

}  // namespace

std::vector<xbase::FieldInfo> tableFields(const std::string& path) {
  table::WorkArea area;
  xbase::Error error;
  if (!area.tryUse(path, {}, table::OpenOptions{true, true}, &error)) return {};
  std::vector<xbase::FieldInfo> out;
  for (int i = 0; i < area.schema()->size(); ++i) out.push_back(area.schema()->field(i));
  return out;
}

Form standardForm(const std::string& title, const SourceDef& source,
                  const std::vector<xbase::FieldInfo>& fields) {
  Form f = base(title, source);
  const Units width = f.page.printableWidth();
  Band titleBand{BandKind::kTitle, 120, {}, {}, 0};
  titleBand.items.push_back({ItemKind::kText, 0, 0, width, 80, title, "head", Align::kLeft, 0});
  Band header{BandKind::kHeader, 70, {}, {}, 0};
  Band detail{BandKind::kDetail, 50, {}, {}, 0};
  Units x = 0;
  for (const xbase::FieldInfo& field : fields) {
    // A column is as wide as the longer of data and heading: BAND, 3 digits under a 4-letter name,
    // gets 4 * 19 + 20 = 96 units.
    const int chars = std::max<int>(field.type == 'D' ? 8 : field.width,
                                    int(std::string(field.name.name()).size()));
    // The last column that fits is cut to the space left; after it w is 0 and the remaining fields
    // are dropped.
    const Units w = std::min<Units>(chars * kCharWidth + 20, width - x);
    if (w <= 0) break;
    const Align align = field.type == 'N' ? Align::kRight : Align::kLeft;
    header.items.push_back(
        {ItemKind::kText, x, 0, w, 50, std::string(field.name.name()), "body", align, 0});
    detail.items.push_back({ItemKind::kField, x, 0, w, 50, fieldText(field), "body", align, 0});
    x += w;
  }
  header.items.push_back({ItemKind::kLine, 0, 60, width, 0, {}, {}, Align::kLeft, 0});
  Band footer{BandKind::kFooter, 60, {}, {}, 0};
  // Str pads the number on the left, so LTrim keeps a gap from opening after "Page".
  footer.items.push_back({ItemKind::kField, 0, 10, width, 50, "'Page ' + LTrim(Str(PAGENO))",
                          "body", Align::kRight, 0});
  f.bands = {titleBand, header, detail, footer};
  return f;
}

Form labelForm(const std::string& title, const SourceDef& source,
               const std::vector<xbase::FieldInfo>& fields) {
  Form f = base(title, source);
  // With no margins the grid fills the A4 sheet: 3 * 700 = 2100 across and 8 * 371 = 2968 of 2970
  // down.
  f.page.left = f.page.top = f.page.right = f.page.bottom = 0;
  f.labels = LabelGrid{3, 8, 700, 371, 0, 0, true};
  Band detail{BandKind::kDetail, 371, {}, {}, 0};
  Units y = 40;
  for (const xbase::FieldInfo& field : fields) {
    // Lines start at 40 and step by 50, so the sixth ends at 340 and a seventh would end at 390,
    // past the label's 371. Further fields are left out.
    if (y + 50 > 371) break;
    detail.items.push_back(
        {ItemKind::kField, 50, y, 600, 50, fieldText(field), "body", Align::kLeft, 0});
    y += 50;
  }
  f.bands = {detail};
  return f;
}

}  // namespace report
