// LOG_VEREIN_VO: the layout of the merge dialog (target, source, QSL update, mode, Start).
// LOG_VEREIN: picks the source log and runs the merge (log_merge.h) behind a progress window,
// then reports the count and closes. GUI thread only.
#pragma once

#include "platform/gui/data_dialog.h"

namespace logbook {

const gui::LayoutSpec& logVereinLayout();

class LOG_VEREIN_VO : public gui::DataDialog {
 public:
  explicit LOG_VEREIN_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

class LOG_VEREIN : public LOG_VEREIN_VO {
 public:
  // Shows the log as the target, "&Alle" chosen, the band and mode boxes disabled.
  explicit LOG_VEREIN(gui::Window* owner);
  xbase::Symbol className() const override;

  // Both reached by their names from their buttons.
  // The file selection: offered until a log is chosen or the selection is cancelled.
  void LOG_VEREIN_LOGPB();
  // The merge; the dialog stays open after a refused source.
  void LOG_VEREIN_START();

  void buttonClick(gui::Window& button) override;

 private:
  bool ticked(const char* box) const;
  void refuseSource(const std::string& caption, const std::string& text, bool beep);
};

}  // namespace logbook
