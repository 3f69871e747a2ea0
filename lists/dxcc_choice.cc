#include "lists/dxcc_choice.h"

#include "framework/grid/column_layout.h"
#include "framework/grid/grid_build.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/layout_registry.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"
#include "platform/xbase/strings.h"

namespace lists {
namespace {

namespace rows = gui::control_rows;

constexpr gui::ControlSpec kControls[] = {
    rows::control("BRWBBROWSER", "BBDXCC", 100, {0, 0, 196, 180}, 0, {},
                  {.style = gui::WS_TABSTOP}),
};
constexpr gui::LayoutSpec kLayout{.name = "DlgDxccChoice",
                                  .dlu = {196, 180},
                                  .caption = "DXCC Selection",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedDxccChoice{&kLayout};

}  // namespace

DLGDXCCCHOICE::DLGDXCCCHOICE(gui::Window* owner, grid::EditControl* edit)
    : gui::DataDialog(owner, &kLayout), edit_(edit), list_(std::make_unique<table::DbServer>()) {
  setCaption("DXCC Selection");
  list_->init(xbase::Value(os::resolvePath(os::joinNative(os::programFolder(), "LADXCC.DBF"))),
              xbase::Value(true), xbase::Value(true));
  framework::BRWBBROWSER* g = grid();
  if (!g || !list_->used()) return;
  use(*list_);
  g->use(*list_);
  // The grid takes its colours from the first column: the default ones.
  const framework::GridColors colors =
      framework::browserColors([](std::string_view) { return std::string(); });
  framework::CREATEBBROWSER(*g,
                            {{"DXCC", xbase::Value(xbase::Symbol("DXCC")), 60,
                              std::vector<xbase::Rgb>(colors.begin(), colors.end())},
                             {"LAND", xbase::Value(xbase::Symbol("LAND")), 250, {}}},
                            {}, 0);
  for (grid::Column* c :
       {g->findColumn(xbase::Symbol("DXCC")), g->findColumn(xbase::Symbol("LAND"))})
    if (c) c->editable = false;
  g->recalculate();
}

DLGDXCCCHOICE::~DLGDXCCCHOICE() {
  if (framework::BRWBBROWSER* g = grid()) g->release();
}

xbase::Symbol DLGDXCCCHOICE::className() const {
  static const xbase::Symbol name("DLGDXCCCHOICE");
  return name;
}

framework::BRWBBROWSER* DLGDXCCCHOICE::grid() const {
  return dynamic_cast<framework::BRWBBROWSER*>(layout().control(xbase::Symbol("BBDXCC")));
}

std::string DLGDXCCCHOICE::VALUE() const {
  if (!list_->used() || list_->eof()) return {};
  return xbase::TRIM(list_->fieldGet(xbase::Value("DXCC")).asString());
}

std::string DLGDXCCCHOICE::SETVALUE(const std::string& text) {
  if (!list_->used()) return text;
  const std::string wanted = xbase::UPPER(xbase::TRIM(text));
  list_->suspendNotification();
  for (list_->goTop(); !list_->eof(); list_->skip(1))
    if (xbase::UPPER(xbase::TRIM(list_->fieldGet(xbase::Value("DXCC")).asString())) == wanted)
      break;
  list_->resetNotification();
  list_->notify(table::kNotifyRecordChange);
  return text;
}

void DLGDXCCCHOICE::CELLDOUBLECLICK(const xbase::Value&) {
  if (edit_ && !edit_->readOnly) edit_->setText(VALUE());
  endDialog(1);
}

xbase::Symbol BDXCCEDIT::className() const {
  static const xbase::Symbol name("BDXCCEDIT");
  return name;
}

void BDXCCEDIT::openChoice() {
  grid::ComboEdit::openChoice();
  ONCHOICEOPEN();
}

void BDXCCEDIT::ONCHOICEOPEN() {
  auto dialog = gui::create<DLGDXCCCHOICE>(owner_, this);
  dialog->SETVALUE(text());
  dialog->show(gui::SW_SHOWNORMAL);
  closeChoice();
}

}  // namespace lists
