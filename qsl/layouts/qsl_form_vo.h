// TABQSLEINGANGFORM_VO: the layout of the QSL windows' form page: 53 labels and 55 edits, one
// per log field shown, in id order (which is the tab order), every control scaling its left edge
// and width with the page. Reactions belong to TABQSLEINGANGFORM. GUI thread only.
#pragma once

#include <span>
#include <string_view>

#include "framework/windows/tabwindow.h"
#include "platform/gui/layout.h"
#include "platform/xbase/value.h"

namespace qsl {

// One edit of the form: its log field and what the layout gives it beyond the control table.
struct FormEdit {
  int id = 0;
  std::string_view field;
  int captionId = 0;              // hyperlabel caption: language text, else `caption`
  std::string_view caption = {};  // empty with captionId 0: no caption
};

const gui::LayoutSpec& qslFormLayout();
// The 55 edits in id order.
std::span<const FormEdit> qslFormEdits();

class TABQSLEINGANGFORM_VO : public framework::TABWINDOW {
 public:
  // Binds `server`, or the owning window's server when none is given.
  TABQSLEINGANGFORM_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                       xbase::Value extra = {});
  xbase::Symbol className() const override;

  // The edit of log field `field`; null when the page has none.
  gui::Window* fieldEdit(std::string_view field) const;
};

// Registers TABQSLEINGANGFORM_VO and its layout.
void defineQslFormLayout();

}  // namespace qsl
