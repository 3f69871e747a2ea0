// TABQSOIMPORTFILENAMES_VO: the layout of the import's file-names page: the input, definition
// and output file names, each with its label and browse button, in one frame.
#pragma once

#include "import/layouts/page_vo.h"

namespace qsoimport {

const gui::LayoutSpec& fileNamesLayout();

class TABQSOIMPORTFILENAMES_VO : public ImportPageVo {
 public:
  TABQSOIMPORTFILENAMES_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                           xbase::Value extra = {});
  xbase::Symbol className() const override;
};

void defineFileNamesLayout();

}  // namespace qsoimport
