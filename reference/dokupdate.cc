/*
 * Adds a DXCC prefix drop-down to the toolbar of the DOK table editor. Selecting an item arrives
 * in listBoxSelect, which hands its index to chooseDxcc; that sets the table's order, position and
 * search prefix and then brings the grid to the same record. The drop-down and dxccList_ keep the
 * same item order, so an index serves both.
 */
#include "reference/dokupdate.h"

#include <algorithm>

#include "data/program_lists.h"
#include "platform/gui/combobox.h"
#include "platform/gui/desktop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/messages.h"
#include "platform/lang/texts.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/strings.h"

namespace reference {

using xbase::Symbol;
using xbase::Value;

namespace {

constexpr int kDxccChoiceId = 202;

}  // namespace

DOKUPDATE::DOKUPDATE(gui::Window* owner, int, table::DbServer* server, Value)
    : RefEditor(kDokMember, owner, server) {
  dxccList_ = data::CREATEDXCCLIST();
  // A table just made empty offers the prefix a missing one would.
  if (dxccList_.empty()) dxccList_ = {"DL"};
  dxccList_.insert(dxccList_.begin(), "ALL");
  if (gui::ToolBar* bar = toolBar()) {
    const std::string text = lang::text(1900);
    std::string plain = text;
    // The ampersand marks the access key and is not drawn, so it is left out of the measured
    // width.
    std::erase(plain, '&');
    const int width = std::max(0, gui::measureText(gui::Font(), plain).width - 5);
    auto label = gui::create<gui::FixedText>(bar, -1, text);
    label->setRect({300, 0, width, 21});
    label->show(gui::SW_SHOWNA);
    auto choice = gui::create<gui::ComboBox>(bar, kDxccChoiceId, gui::CBS_DROPDOWN);
    choice->setRect({300 + width, 4, 60, 126});
    for (const std::string& entry : dxccList_) choice->addItem(entry);
    choice->selectItem(0);
    choice->show(gui::SW_SHOWNA);
    // Without a toolbar this stays null, and listBoxSelect then matches no window.
    dxcc_ = choice.get();
  }
}

Symbol DOKUPDATE::className() const {
  static const Symbol name("DOKUPDATE");
  return name;
}

void DOKUPDATE::listBoxSelect(gui::Window& list) {
  RefEditor::listBoxSelect(list);
  if (&list == dxcc_) chooseDxcc(dxcc_->selectedIndex());
}

void DOKUPDATE::chooseDxcc(int index) {
  table::DbServer* s = server();
  if (!s || index < 0 || index >= int(dxccList_.size())) return;
  // Holds back notifications while order and position change, until both fit together.
  s->suspendNotification();
  if (index == 0) {
    s->setOrder(Value("dok"));
    s->goTop();
    keyPrefix_.clear();
  } else {
    // Padding to the width of the DXCC field makes DL into "DL" and three blanks, so a longer
    // prefix beginning with DL is not found in its place.
    keyPrefix_ = xbase::PADR(dxccList_[std::size_t(index)], 5);
    s->setOrder(Value("dxcc"));
    s->seek(Value(keyPrefix_), false);
  }
  s->resetNotification();
  if (framework::BRWBBROWSER* g = gridPage_ ? gridPage_->browser() : nullptr) {
    g->goToRecord(s->recNo());
    g->refresh();
    g->setFocus();
  }
}

}  // namespace reference
