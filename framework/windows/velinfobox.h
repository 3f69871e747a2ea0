// VELINFOBOX: a small data window with one line of text, shown while a long task runs. Its user
// sets the caption, shows it, runs the task and destroys it.
#pragma once

#include <string>

#include "framework/windows/dtawindow.h"

namespace framework {

class VELINFOBOX : public DTAWINDOW {
 public:
  // The form "VelInfoBox" with its label VELTEXT; uses `server` when given.
  explicit VELINFOBOX(gui::Window* owner, table::DbServer* server = nullptr);
  xbase::Symbol className() const override;

  // ADDTEXT (write): the text of the line.
  void setText(const std::string& text);
  std::string text() const;
};

// The form of VELINFOBOX.
const gui::LayoutSpec& velInfoBoxLayout();

}  // namespace framework
