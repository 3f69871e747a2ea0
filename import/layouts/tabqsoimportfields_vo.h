// TABQSOIMPORTFIELDS_VO: the layout of the import's field-position page: 54 rows in three
// columns of 18, each a label (an include box; a fixed text in the callsign row) and the three
// edits field number, start column and length; the column headings, the three frames and the
// box "Override DXCC Info". The table is built once from the row list below.
#pragma once

#include <span>
#include <string_view>

#include "import/layouts/page_vo.h"

namespace qsoimport {

// One row of the page. Row k (from 1) has the edits SLE<key>NR, SLE<key>START, SLE<key>LEN with
// the ids 97 + 3k, 98 + 3k and 99 + 3k.
struct FieldRow {
  std::string_view key;
  std::string_view box;  // the include box; empty in the callsign row
  int boxId;             // the include box's id; the label's in the callsign row
  int textId;            // 0: the caption has no text number
  std::string_view caption;
  std::string_view tooltip;
};

// The 54 rows in page order (row k at index k - 1).
std::span<const FieldRow> fieldRows();
const gui::LayoutSpec& fieldsLayout();

class TABQSOIMPORTFIELDS_VO : public ImportPageVo {
 public:
  TABQSOIMPORTFIELDS_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                        xbase::Value extra = {});
  xbase::Symbol className() const override;
};

void defineFieldsLayout();

}  // namespace qsoimport
