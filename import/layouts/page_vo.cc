/*
 * Gives the page layouts their common start-up and lets code read and write edits and buttons by
 * name instead of by pointer. The accessors here look the name up in the layout that the
 * constructor built and cast the result to the class they need, so a name that does not fit is
 * passed over silently.
 */
#include "import/layouts/page_vo.h"

#include <memory>
#include <string>

#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/hyperlabel.h"

namespace qsoimport {

ImportPageVo::ImportPageVo(gui::Window* owner, const gui::LayoutSpec& spec,
                           std::string_view hyperLabel, bool enterMoves, table::DbServer* server)
    : framework::TABWINDOW(owner, &spec) {
  setCaption("");
  if (enterMoves) setFormKeys(FormKeys::kEnter);
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol(hyperLabel), std::string()));
  if (server) use(*server);
}

std::string ImportPageVo::editText(std::string_view name) const {
  // The cast gives null for a missing control and for one of another class alike, so both read as
  // empty text.
  auto* e = dynamic_cast<gui::Edit*>(control(name));
  return e ? e->currentText() : std::string();
}

void ImportPageVo::setEditText(std::string_view name, const std::string& text) {
  if (auto* e = dynamic_cast<gui::Edit*>(control(name))) e->setText(text);
}

bool ImportPageVo::checked(std::string_view name) const {
  auto* b = dynamic_cast<gui::Button*>(control(name));
  return b && b->checked();
}

void ImportPageVo::setChecked(std::string_view name, bool on) {
  if (auto* b = dynamic_cast<gui::Button*>(control(name)))
    b->setCheckState(on ? gui::BST_CHECKED : gui::BST_UNCHECKED);
}

}  // namespace qsoimport
