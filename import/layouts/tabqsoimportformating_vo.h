// TABQSOIMPORTFORMATING_VO: the layout of the import's format page: fixed or delimited text with
// its delimiter, text end and first line on the left; date and time format, callsign separator
// and the two frequency choices on the right. The three button pairs are radio-button groups
// with the values 1 and 2.
#pragma once

#include "import/layouts/page_vo.h"

namespace qsoimport {

const gui::LayoutSpec& formatLayout();

class TABQSOIMPORTFORMATING_VO : public ImportPageVo {
 public:
  TABQSOIMPORTFORMATING_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                           xbase::Value extra = {});
  xbase::Symbol className() const override;
};

void defineFormatLayout();

}  // namespace qsoimport
