#include "browse/picker_window.h"

#include <utility>

#include "browse/grid_colours.h"
#include "browse/stored_fonts.h"
#include "data/table_server.h"
#include "framework/grid/column_layout.h"
#include "framework/icons.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/messages.h"
#include "platform/os/sound.h"
#include "platform/table/dbserver.h"
#include "platform/table/order_create.h"
#include "platform/xbase/object_model.h"

namespace browse {

std::string recordText(const xbase::RecordBinding& record, std::string_view name) {
  const int i = record.schema().find(xbase::Symbol(name));
  if (i < 0) return {};
  const xbase::Value& v = record.field(i);
  return v.isString() ? v.asString() : std::string();
}

PICKERWINDOW::PICKERWINDOW(gui::Window* owner, const gui::LayoutSpec& layout,
                           std::unique_ptr<table::DbServer> table, std::string_view gridName,
                           std::string_view clearMethod)
    : DTAWINDOW(owner, &layout), table_(std::move(table)), clearMethod_(clearMethod) {
  setCaption(this->layout().caption());
  setIcon(framework::VELAICON());
  grid_ = dynamic_cast<framework::BRWBBROWSER*>(this->layout().control(xbase::Symbol(gridName)));
}

PICKERWINDOW::~PICKERWINDOW() {
  letGo();
}

void PICKERWINDOW::letGo() {
  if (grid_) grid_->release();
  if (table_) table_->close();
}

void PICKERWINDOW::destroy() {
  // The children are freed by the base, possibly together with this window.
  if (alive() && !destroying()) {
    letGo();
    grid_ = nullptr;
  }
  DTAWINDOW::destroy();
}

gui::Window* PICKERWINDOW::caller() const {
  return caller_.objectAs<gui::Window>();
}

void PICKERWINDOW::buildGrid(std::string_view section, const std::vector<Column>& columns) {
  if (!grid_ || !table_ || !table_->used()) return;
  use(*table_);
  grid_->use(*table_);
  grid_->clear();
  for (const Column& c : columns) {
    std::shared_ptr<grid::Column> column = grid_->openColumn(xbase::Value(xbase::Symbol(c.field)));
    if (!column) continue;
    column->caption = c.caption;
    column->editable = false;
    if (c.width > 0) column->width = c.width;
  }
  grid_->editable = false;
  // The search box of a picker moves the cursor while the grid has no focus: keep it seen.
  grid_->inactiveSelection = true;
  // The section is taken over from the template first, as every grid window does.
  const std::string layoutFile = framework::layoutFileName();
  framework::CREATEBBROWSERINI(layoutFile, section);
  framework::INIFILE file(layoutFile);
  applyGridColours(*grid_, framework::GETBROWSERCOLOR(file, section), 0);
  SETBBFONT();
  // Enter and F12 both choose; the grid would otherwise open a cell editor on Enter.
  grid_->addKeyCommand(gui::VK_F12, *this, xbase::Symbol("ONPF12ORENTER"));
  grid_->addKeyCommand(gui::VK_RETURN, *this, xbase::Symbol("ONPF12ORENTER"));
  grid_->refresh();
  grid_->invalidate();
}

void PICKERWINDOW::SETBBFONT() {
  if (!grid_) return;
  if (std::optional<settings::FontSpec> font = storeFont("FONTBBROWSER"))
    grid_->setCellFont(guiFont(*font));
}

bool PICKERWINDOW::filterBy(std::string_view bag, std::string_view tag, std::string_view keyField,
                            std::string forText, table::RecordPredicate keep) {
  if (!table_ || !table_->used()) return false;
  table_->clearScope();
  table_->clearIndex();
  // The order file is made anew for every filter, so no tag of an earlier one lingers in it.
  const std::string path = data::programFolder() + std::string(bag);
  table::eraseBag(path);
  table::OrderSpec spec(std::string(tag), std::string(keyField), std::move(forText));
  spec.condition = std::move(keep);
  // Written without locking the table: the side tables may lie read-only.
  const bool made = table::writeOrders(table_->area(), path, {spec}) == table::CreateResult::kOk &&
                    table_->setIndex(path) && table_->setOrder(xbase::Value(std::string(tag)));
  table_->goTop();
  if (grid_) {
    grid_->goTop();
    grid_->refresh();
  }
  return made;
}

bool PICKERWINDOW::showAll() {
  if (!table_ || !table_->used()) return false;
  table_->clearScope();
  table_->clearIndex();
  table_->goTop();
  if (grid_) {
    grid_->goTop();
    grid_->refresh();
  }
  return true;
}

void PICKERWINDOW::CELLDOUBLECLICK(const xbase::Value&) {
  ONPF12ORENTER();
}

void PICKERWINDOW::ONPF12ORENTER() {
  // An empty list has nothing to choose: the caller's field stays as it is.
  if (!table_ || !table_->used() || table_->eof()) {
    os::messageBeep(os::kBeepExclamation);
    return;
  }
  pick();
}

bool PICKERWINDOW::queryClose() {
  tellCaller(clearMethod_);
  letGo();
  return DTAWINDOW::queryClose();
}

void PICKERWINDOW::tellCaller(std::string_view method, std::vector<xbase::Value> args) const {
  if (gui::Window* w = caller()) xbase::sendIfPresent(*w, xbase::Symbol(method), args);
}

void PICKERWINDOW::focusCaller() const {
  gui::Window* w = caller();
  if (!w) return;
  // A form handed the focus gives it to the control that had it last: the field the caller has
  // just focused for the choice keeps it.
  if (gui::Window* focused = gui::focusWindow(); focused && focused->isWithin(*w)) {
    focused->setFocus();
    return;
  }
  w->setFocus();
}

}  // namespace browse
