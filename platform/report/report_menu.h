// The menus of the report kit's windows, their captions in the kit's language (language.h).
#pragma once

#include <memory>
#include <string_view>

#include "platform/gui/menus.h"

namespace report {

class ReportMenu {
 public:
  ReportMenu() : menu_(std::make_shared<gui::Menu>()) {}

  // A pop-up of the bar.
  gui::MenuItem& popup(std::string_view english, std::string_view german);
  // An item under `under`; `event` names it for the context menu's choice by name.
  void item(gui::MenuItem& under, int id, std::string_view english, std::string_view german,
            std::string_view event = {});
  void separator(gui::MenuItem& under) { menu_->addSeparator(&under); }

  const std::shared_ptr<gui::Menu>& menu() const { return menu_; }

 private:
  std::shared_ptr<gui::Menu> menu_;
};

}  // namespace report
