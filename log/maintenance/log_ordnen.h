// LOG_ORDNEN_VO: the layout of the sort and reindex dialog, one large Start button.
// LOG_ORDNEN: in one of four modes (sort the log, reindex the log, the DXCC files, the other
// files) Start runs the mode's operation (log_sort.h), reports a failure and closes the dialog.
// GUI thread only.
#pragma once

#include "platform/gui/data_dialog.h"

namespace logbook {

const gui::LayoutSpec& logOrdnenLayout();

class LOG_ORDNEN_VO : public gui::DataDialog {
 public:
  explicit LOG_ORDNEN_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

class LOG_ORDNEN : public LOG_ORDNEN_VO {
 public:
  explicit LOG_ORDNEN(gui::Window* owner);  // mode 1
  xbase::Symbol className() const override;

  int mode() const { return mode_; }
  void SETORDNEN();
  void MAKEINDEX();
  void MAKEDXCCINDEX();
  void MAKEOTHERINDEX();
  // Start (reached by its name from the button).
  void LOG_ORDNEN_START();

 private:
  void setIndexMode(int mode, int textId, const char* tooltip);
  void stop(int textId, const std::string& caption = {});

  int mode_ = 1;
};

}  // namespace logbook
