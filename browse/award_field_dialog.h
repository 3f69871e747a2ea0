// DIALOGAWARDFIELD: the modal dialog in which the operator types a new title for one of the free
// award fields. The caller writes the old title into AUSWAHL, shows the dialog and, when its
// result is 1 (OK), reads the new title from AUSWAHL as typed; the dialog stores nothing.
// GUI thread only.
#pragma once

#include <string>

#include "framework/windows/dlgwindow.h"
#include "platform/gui/layout.h"

namespace browse {

class DIALOGAWARDFIELD_VO : public framework::DLGWINDOW {
 public:
  explicit DIALOGAWARDFIELD_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout_.control(xbase::Symbol(name)); }

 private:
  gui::Layout layout_;
};

class DIALOGAWARDFIELD : public DIALOGAWARDFIELD_VO {
 public:
  explicit DIALOGAWARDFIELD(gui::Window* owner);
  xbase::Symbol className() const override;

  // AUSWAHL write: shows the old title. Read: the new title, untrimmed.
  void setAuswahl(const std::string& oldTitle);
  std::string auswahl() const;

  void OKPB() { ENDDIALOG(1); }
  void CANCELPB() { ENDDIALOG(2); }
  // Keeps the typed title, which the caller reads after the modal show has ended the dialog.
  void destroy() override;

 private:
  std::string typed_;  // the edit field's text when the dialog ended
};

}  // namespace browse
