/*
 * Adds popups and items to a menu, each label chosen by reportText() from an English and a German
 * text, each item carrying a command id and an event symbol.
 */
#include "platform/report/report_menu.h"

#include <string>

#include "platform/report/language.h"

namespace report {

gui::MenuItem& ReportMenu::popup(std::string_view english, std::string_view german) {
  return menu_->addPopup(nullptr, 0, {}, {0, reportText(english, german)});
}

void ReportMenu::item(gui::MenuItem& under, int id, std::string_view english,
                      std::string_view german, std::string_view event) {
  menu_->addItem(&under, id, xbase::Symbol(std::string(event)), {0, reportText(english, german)});
}

}  // namespace report
