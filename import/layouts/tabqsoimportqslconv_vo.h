// TABQSOIMPORTQSLCONV_VO: the layout of the import's QSL page: the input's QSL characters for
// incoming and outgoing cards and the two contest-number boxes (created disabled) on the left,
// the field defaults on the right.
#pragma once

#include "import/layouts/page_vo.h"

namespace qsoimport {

const gui::LayoutSpec& qslConversionLayout();

class TABQSOIMPORTQSLCONV_VO : public ImportPageVo {
 public:
  TABQSOIMPORTQSLCONV_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                         xbase::Value extra = {});
  xbase::Symbol className() const override;
};

void defineQslConversionLayout();

}  // namespace qsoimport
