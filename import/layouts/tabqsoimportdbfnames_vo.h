// TABQSOIMPORTDBFNAMES_VO: the layout of the import's DBF field-mapping page: the log fields
// that can be assigned (right), the input table's fields with their assignments (left) and the
// two buttons between them. The lists start without columns or rows.
#pragma once

#include "import/layouts/page_vo.h"

namespace qsoimport {

const gui::LayoutSpec& dbfNamesLayout();

class TABQSOIMPORTDBFNAMES_VO : public ImportPageVo {
 public:
  TABQSOIMPORTDBFNAMES_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                          xbase::Value extra = {});
  xbase::Symbol className() const override;
};

void defineDbfNamesLayout();

}  // namespace qsoimport
