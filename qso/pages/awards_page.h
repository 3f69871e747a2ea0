// TABQSODIPLFIELDS: the award fields page of the QSO entry window. It holds the fifteen free award
// values of the QSO being entered under the titles the operator gave them; the entry window and
// the QSO data page read and write the values by name. Leaving a field whose award decides the
// QSL letters makes the window recompute them; a right click on a caption renames the field.
// GUI thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/gui/font_handle.h"
#include "platform/xbase/symbol.h"
#include "qso/layouts/qsodiplfields_vo.h"
#include "qso/pages/award_fields.h"

namespace qso {

class TABQSODIPLFIELDS : public QSODIPLFIELDS_VO, public AwardFields {
 public:
  TABQSODIPLFIELDS(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                   xbase::Value extra = {});
  xbase::Symbol className() const override;

  // Award field n, 1 to 15; "" and no effect outside that range. Values pass unchanged.
  std::string award(int n) const override;
  void setAward(int n, const std::string& text) override;
  framework::SLEBACKGROUND* awardField(int n) const;
  void CLEARFIELDS();
  // The entry window's field font (FONTQSOINOTHER) for the fifteen fields.
  void SETAWARDFONT();

  void editFocusChange(gui::Window& edit, bool gained) override;

  // The caption right-clicked last, whose field the rename works on.
  void SETAWARDFIELDNUMBER(xbase::Symbol caption) { selected_ = caption; }
  xbase::Symbol selectedField() const { return selected_; }
  // Asks for a new title of the selected field, stores all fifteen titles and has every open
  // page and window that shows them read them again.
  void _CHANGEAWARDFIELDNAME();

  // The entry window that owns the page.
  gui::Window* entryWindow() const;

 private:
  framework::VXFIXEDTEXTQA* selectedCaption() const;
  void refreshAwardTitles();

  xbase::Symbol selected_;
  std::optional<gui::SharedFont> font_;  // the fields hold only its handle
};

// Registers TABQSODIPLFIELDS by name.
void registerAwardsPageClass();

}  // namespace qso
