// TABWINDOW: the base of every tab page. A page is a form window shown inside a TABSTANDARD of a
// data window; its validity is the data window's too, and it can be bound to and freed from a
// server together with its sub-forms. GUI thread only.
#pragma once

#include "framework/windows/dtaabstract.h"

namespace framework {

class TABWINDOW : public DTAABSTRACT {
 public:
  // `owner`: the window the tab control lies in (the data window or its form surface).
  TABWINDOW(gui::Window* owner, const gui::LayoutSpec* layout = nullptr,
            table::DbServer* server = nullptr);
  xbase::Symbol className() const override;

  // VALID write: the page's flag, then the owning form's VALID (the last page to set it decides).
  void setValid(bool on) override;
  // Binds the page and then each sub-form to `server`.
  void LINKSERVER(table::DbServer& server);
  // Frees the page and then each sub-form from its server; the values stay in the controls.
  void UNLINKSERVER();
  // The data window the page belongs to; null when none.
  DTAABSTRACT* form() const;
};

}  // namespace framework
