#include "reference/dokupdate.h"

#include <algorithm>
#include <optional>

#include "browse/grid_colour_command.h"
#include "browse/log_cell_edit.h"
#include "browse/search_box.h"
#include "browse/shell_child.h"
#include "browse/stored_fonts.h"
#include "browse/table_editor.h"
#include "browse/window_menus.h"
#include "data/program_lists.h"
#include "data/ref_lists.h"
#include "platform/grid/edit_control.h"
#include "platform/grid/grid.h"
#include "platform/gui/combobox.h"
#include "platform/gui/desktop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/gui/tabcontrol.h"
#include "platform/lang/texts.h"
#include "platform/table/notifications.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"
#include "settings/window_pos.h"

namespace reference {

using xbase::Symbol;
using xbase::Value;

namespace {

constexpr std::string_view kSection = "BrowserDOK";
constexpr int kDxccChoiceId = 202;
constexpr const char* kFallback[] = {"DOK", "DOK_NAME", "DXCC", "DISTRICT", "FLAGS"};

// Width of a toolbar label: its text without "&", in the window's font, less 5 pixels.
int labelWidth(const std::string& text) {
  std::string plain = text;
  std::erase(plain, '&');
  return std::max(0, gui::measureText(gui::Font(), plain).width - 5);
}

bool ask(gui::Window* owner, int textNumber) {
  return gui::messageBox(owner, lang::text(textNumber), lang::text(1899),
                         gui::MB_YESNO | gui::MB_ICONQUESTION) == gui::IDYES;
}

}  // namespace

DOKUPDATE::DOKUPDATE(gui::Window* owner, int id, table::DbServer* server, Value)
    : DOKUPDATE_VO(owner, id, server) {
  toolBar_ = browse::USEWINDOWMENU(*this, std::make_shared<browse::QSO_UPDATE_MENU>());
  if (table::DbServer* s = this->server()) {
    // Only this window hides deleted DOKs: the others keep the program's setting.
    s->setDeletedShown(false);
    s->goTop();
  }
  dxccList_ = data::CREATEDXCCLIST();
  // A table just made empty offers the prefix a missing one would.
  if (dxccList_.empty()) dxccList_ = {"DL"};
  CREATETOOLBARCONTROLS();
  setSize({size().width, size().height + gui::ToolBar::kHeight});
  setMinSize(size());
  setStartPage(1);
  if (gui::TabControl* tabs = tabControl()) ADDTABPAGES(*tabs);
  resized();
}

DOKUPDATE::~DOKUPDATE() = default;

xbase::Symbol DOKUPDATE::className() const {
  static const Symbol name("DOKUPDATE");
  return name;
}

void DOKUPDATE::ADDTABPAGES(gui::TabControl& tabs) {
  const auto [grid, form] = browse::addGridAndFormPages(
      tabs, tabs.owner() ? *tabs.owner() : *this, Symbol("TABDOKBROWSE"), Symbol("TABDOKFORM"));
  gridPage_ = dynamic_cast<TABDOKBROWSE*>(grid);
  formPage_ = dynamic_cast<TABDOKFORM*>(form);
}

void DOKUPDATE::CREATETOOLBARCONTROLS() {
  if (!toolBar_ || search_) return;
  dxccList_.insert(dxccList_.begin(), "ALL");
  const std::string searchText = lang::text(1894);
  const int w1 = labelWidth(searchText);
  auto label1 = gui::create<gui::FixedText>(toolBar_.get(), -1, searchText);
  label1->setRect({150, 0, w1, 21});
  label1->show(gui::SW_SHOWNA);
  auto box = gui::create<browse::SUCHE_SINGLELINEEDIT>(
      toolBar_.get(), 2201, gui::Rect{150 + w1, 4, 60, 21},
      gui::WS_CHILD | gui::WS_TABSTOP | gui::ES_AUTOHSCROLL | gui::ES_UPPERCASE);
  box->setNameSymbol(Symbol("SLESUCHE"));
  box->setCaption("sleSuche");
  box->setText("");
  box->show(gui::SW_SHOWNA);
  search_ = box.get();
  const std::string dxccText = lang::text(1900);
  const int w2 = labelWidth(dxccText);
  auto label2 = gui::create<gui::FixedText>(toolBar_.get(), -1, dxccText);
  label2->setRect({300, 0, w2, 21});
  label2->show(gui::SW_SHOWNA);
  auto choice = gui::create<gui::ComboBox>(toolBar_.get(), kDxccChoiceId, gui::CBS_DROPDOWN);
  choice->setRect({300 + w2, 4, 60, 126});
  for (const std::string& entry : dxccList_) choice->addItem(entry);
  choice->selectItem(0);
  choice->show(gui::SW_SHOWNA);
  dxcc_ = choice.get();
}

void DOKUPDATE::resized() {
  DOKUPDATE_VO::resized();
  if (toolBar_) browse::placeBelowToolBar(*this, *toolBar_);
}

void DOKUPDATE::editChange(gui::Window& edit) {
  DOKUPDATE_VO::editChange(edit);
  if (&edit != search_) return;
  table::DbServer* s = server();
  if (!s) return;
  s->suspendNotification();
  const std::uint32_t before = s->recNo();
  const bool found = s->seek(Value(chosenDxcc_ + search_->currentText()), false);
  if (!found) s->goTo(before);
  s->resetNotification();
  browse::setShellMessage(owner(), found ? std::string(".") : lang::text(1895));
  if (found) s->notify(table::kNotifyRecordChange);
}

void DOKUPDATE::listBoxSelect(gui::Window& list) {
  DOKUPDATE_VO::listBoxSelect(list);
  if (&list == dxcc_) chooseDxcc(dxcc_->selectedIndex());
}

void DOKUPDATE::chooseDxcc(int index) {
  table::DbServer* s = server();
  if (!s || index < 0 || index >= int(dxccList_.size())) return;
  const std::string v = xbase::PADR(dxccList_[std::size_t(index)], 5);
  s->suspendNotification();
  if (index == 0) {
    s->setOrder(Value("dok"));
    s->goTop();
    chosenDxcc_.clear();
  } else {
    s->setOrder(Value("dxcc"));
    s->seek(Value(v), false);
    chosenDxcc_ = v;
  }
  s->resetNotification();
  if (framework::BRWBBROWSER* g = gridPage_ ? gridPage_->DOKBROWSER() : nullptr) {
    g->goToRecord(s->recNo());
    g->refresh();
    g->setFocus();
  }
}

void DOKUPDATE::DATENSATZSUCHE() {
  if (search_) search_->setFocus();
}

bool DOKUPDATE::menuCommand(const gui::MenuCommandEvent& e) {
  if (gui::TabControl* tabs = tabControl()) browse::pagedWindowCommand(*tabs, e.name);
  return true;
}

void DOKUPDATE::PUSH_NEW() {
  table::DbServer* s = server();
  if (!s) return;
  browse::appendBlankRecord(tabControl(), *s);
  if (formPage_)
    if (gui::Window* dok = formPage_->control("DOK")) dok->setFocus();
}

void DOKUPDATE::PUSH_DELETE() {
  if (ask(this, 1897) && deleteRecord()) {
    deleted_ = true;
    if (table::DbServer* s = server()) s->notify(table::kNotifyFileChange);
  }
  if (gridPage_ && gridPage_->isVisible())
    if (framework::BRWBBROWSER* g = gridPage_->DOKBROWSER()) g->setFocus();
}

void DOKUPDATE::_BROWSERCOLOR() {
  if (gridPage_)
    browse::showGridColourDialog(*this, kSection, *gridPage_, gridPage_->GETFREEZE(), false);
}

void DOKUPDATE::SETBBFONT() {
  if (framework::BRWBBROWSER* g = gridPage_ ? gridPage_->DOKBROWSER() : nullptr)
    if (std::optional<settings::FontSpec> font = browse::storeFont("FONTBBROWSER"))
      g->setCellFont(browse::guiFont(*font));
}

void DOKUPDATE::packAtClose() {
  data::DOK table(Value(), Value(false));
  if (!table.used()) {
    gui::messageBox(this,
                    lang::pick("Die DOK-Datei ist in einem anderen Fenster geöffnet. Gelöschte "
                               "DOKs werden beim nächsten Schließen entfernt.",
                               "The DOK table is open in another window. Deleted DOKs will be "
                               "removed when this window is next closed."),
                    "VELMAR", gui::MB_OK | gui::MB_ICONINFORMATION);
    return;
  }
  table.pack();
  table.close();
}

bool DOKUPDATE::queryClose() {
  if (closed_) return DOKUPDATE_VO::queryClose();
  closed_ = true;
  if (gridPage_) gridPage_->SAVEBROWSERSETTINGS();
  if (formPage_) formPage_->commit();
  if (table::DbServer* s = server(); s && s->used()) {
    s->commit();
    if (framework::BRWBBROWSER* g = gridPage_ ? gridPage_->DOKBROWSER() : nullptr) g->release();
    s->close();
  }
  if (deleted_) packAtClose();
  settings::SAVEWINCOORD(*this, "DokUpdate");
  return DOKUPDATE_VO::queryClose();
}

// --- Pages ---

TABDOKBROWSE::TABDOKBROWSE(gui::Window* owner, int id, table::DbServer* server, Value)
    : TABDOKBROWSE_VO(owner, id, server),
      grid_(
          *this, [this] { return DOKBROWSER(); }, kSection, 1899) {
  if (table::DbServer* s = this->server()) grid_.buildGrid(*s, "BBROWSERMENU", {}, kFallback);
}

xbase::Symbol TABDOKBROWSE::className() const {
  static const Symbol name("TABDOKBROWSE");
  return name;
}

Value TABDOKBROWSE::CELLEDIT(const Value& event) {
  // Only the caret is placed: a DOK is stored as typed, and the DOK table is not the log.
  auto* e = event.isObject() ? dynamic_cast<grid::GridEvent*>(event.asObject()) : nullptr;
  if (e && e->mode == grid::kEditShown)
    if (auto* editor = e->editControl.objectAs<grid::EditControl>()) {
      if (framework::BRWBBROWSER* g = DOKBROWSER()) g->setFocus();
      browse::placeEditorCaret(*editor, settings::definitions().DEF_BRW_SEL_MODE);
    }
  return Value(true);
}

std::int64_t TABDOKBROWSE::dispatch(const gui::Message& m) {
  if (m.msg == gui::WM_PAINT)
    if (framework::BRWBBROWSER* g = DOKBROWSER(); g && isVisible()) g->setFocus();
  return TABDOKBROWSE_VO::dispatch(m);
}

TABDOKFORM::TABDOKFORM(gui::Window* owner, int id, table::DbServer* server, Value)
    : TABDOKFORM_VO(owner, id, server) {}

xbase::Symbol TABDOKFORM::className() const {
  static const Symbol name("TABDOKFORM");
  return name;
}

void TABDOKFORM::show(int command) {
  TABDOKFORM_VO::show(command);
  if (command == gui::SW_HIDE) return;
  if (gui::Window* dok = control("DOK")) dok->setFocus();
}

}  // namespace reference
