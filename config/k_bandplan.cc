#include "config/k_bandplan.h"

#include <array>

#include "config/band_plan_rows.h"
#include "config/config_messages.h"
#include "platform/grid/column.h"
#include "platform/grid/edit_control.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "radio/messages.h"
#include "settings/config_file.h"
#include "settings/settings_band_plan.h"

namespace config {

namespace {

using namespace band_plan;

// Binds `g` to `server` with the four columns under `captions`, fixed in place and size.
void setUpGrid(grid::Grid* g, const std::shared_ptr<grid::ArrayServer>& server,
               const std::array<const char*, 4>& captions) {
  if (!g) return;
  g->release();
  g->use(server);
  g->clear(false);
  // Both grids are as wide as four columns of these widths, so no caption is cut.
  static constexpr int kWidths[] = {50, 98, 98, 38};
  for (int n = 1; n <= 4; ++n) {
    auto column = std::make_shared<grid::Column>(xbase::Value(n));
    g->openColumn(column, n);
    column->caption = captions[std::size_t(n - 1)];
    column->width = kWidths[n - 1];
  }
  g->columnMoveEnabled = false;
  g->columnResizeEnabled = false;
  g->inactiveSelection = true;
  g->editable = true;
  g->selectedForeground = gui::RGB(255, 255, 255);
  g->selectedBackground = gui::Brush(gui::RGB(0, 0, 130));
  g->currentForeground = gui::RGB(0, 0, 0);
  g->currentBackground = gui::Brush(gui::RGB(255, 242, 204));
  g->recalculate();
  g->refresh();
}

const gui::Brush& editorBackground() {
  static const gui::Brush yellow(gui::RGB(255, 255, 0));
  return yellow;
}

std::string text(const grid::ArrayServer& server, int field) {
  if (server.eof()) return {};
  const xbase::Value v = server.FIELDGET(xbase::Value(double(field)));
  return v.isString() ? v.asString() : std::string();
}

// An edge typed into `field` (kLow or kHigh) of the row `server` stands on: "," read as ".";
// refused when it is 0 or not a number, or when it would lie on the wrong side of the other edge.
bool takeEdge(grid::EditControl& editor, int field, const grid::ArrayServer& server) {
  const std::optional<std::string> edge = edgeText(editor.text());
  if (!edge) return false;
  const bool ordered = field == kLow ? edgesInOrder(*edge, text(server, kHigh))
                                     : edgesInOrder(text(server, kLow), *edge);
  if (!ordered) return false;
  editor.setText(*edge);
  return true;
}

}  // namespace

K_BANDPLAN::K_BANDPLAN(gui::Window* owner) : K_BANDPLAN_VO(owner) {
  CREATEBANDBRW();
}

K_BANDPLAN::~K_BANDPLAN() {
  // The grids may outlive the tables' owner by a moment: they let go first. A grid may also
  // have gone before the dialog object, so they are found by handle, not by the members.
  for (const char* name : {"BRWLIMITS", "BRWMODEBANDPLAN"})
    if (auto* g = dynamic_cast<framework::BRWBBROWSER*>(control(name))) g->release();
}

xbase::Symbol K_BANDPLAN::className() const {
  static const xbase::Symbol name("K_BANDPLAN");
  return name;
}

void K_BANDPLAN::takeRows(const radio::VEL_BANDS& bands) {
  bandRows_ = band_plan::bandRows(bands.VELBANDSARR());
  modeRows_ = band_plan::modeRows(bands.MODEBANDSARR());
}

void K_BANDPLAN::CREATEBANDBRW() {
  takeRows(radio::velBands());
  CREATESERVER();
}

void K_BANDPLAN::CREATESERVER() {
  if (BRWLIMITS) BRWLIMITS->release();
  if (BRWMODEBANDPLAN) BRWMODEBANDPLAN->release();
  if (bandServer_) bandServer_->CLEARRELATION();
  bandServer_ = std::make_shared<grid::ArrayServer>(bandRows_, bandStructure());
  modeServer_ = std::make_shared<grid::ArrayServer>(modeRows_, modeStructure());
  modeServer_->CREATEORDER("Server:ID");
  bandServer_->SETSELECTIVERELATION(*modeServer_, "ID");
  bandServer_->GOTOP();
  setUpGrid(BRWLIMITS, bandServer_, {"Band", "Lower QRG (MHz)", "Upper QRG (MHz)", "ID"});
  setUpGrid(BRWMODEBANDPLAN, modeServer_, {"Mode", "Lower QRG (MHz)", "Upper QRG (MHz)", "ID"});
}

bool K_BANDPLAN::CELLEDIT(const xbase::Value& event) {
  auto* e = event.isObject() ? dynamic_cast<grid::GridEvent*>(event.asObject()) : nullptr;
  if (!e) return true;
  auto* column = e->column.isObject() ? dynamic_cast<grid::Column*>(e->column.asObject()) : nullptr;
  auto* editor = e->editControl.isObject()
                     ? dynamic_cast<grid::EditControl*>(e->editControl.asObject())
                     : nullptr;
  const int field = column ? column->fieldIndex() + 1 : 0;
  const xbase::Object* control = e->control.isObject() ? e->control.asObject() : nullptr;
  const bool bands = control && control == BRWLIMITS;
  if (e->mode == grid::kEditStart) return bands || field != kId;
  if (e->mode == grid::kEditStored) {
    (bands ? bandServer_ : modeServer_)->COMMIT();
    if (bands && field == kId) {
      // The mode grid follows the band's new number.
      bandServer_->GOTO(bandServer_->current());
      if (BRWMODEBANDPLAN) BRWMODEBANDPLAN->refresh();
    }
    return true;
  }
  if (!editor) return true;
  return bands ? bandCell(*editor, field, e->mode) : modeCell(*editor, field, e->mode);
}

bool K_BANDPLAN::bandCell(grid::EditControl& editor, int field, int phase) {
  if (phase == grid::kEditCreated) {
    editor.background = editorBackground();
    if (field == kId) editor.picture = "99999";
    return true;
  }
  if (phase != grid::kEditTakeOver) return true;
  if (field == kId) {
    const std::size_t row = std::size_t(bandServer_->current() - 1);
    return bandNumberFree(bandRows_, row, editor.text());
  }
  return field == kName || takeEdge(editor, field, *bandServer_);
}

bool K_BANDPLAN::modeCell(grid::EditControl& editor, int field, int phase) {
  if (phase == grid::kEditCreated) {
    editor.background = editorBackground();
    return true;
  }
  if (phase != grid::kEditTakeOver) return true;
  if (field == kName) {
    editor.setText(xbase::UPPER(editor.text()));
    return true;
  }
  return field == kId || takeEdge(editor, field, *modeServer_);
}

void K_BANDPLAN::NEWBANDPB() {
  bandServer_->APPEND();
  // Moving onto the new row by name has the mode table follow its (empty) band number.
  bandServer_->GOTO(bandServer_->current());
  modeServer_->GOTOP();
  if (BRWLIMITS) BRWLIMITS->refresh();
  if (BRWMODEBANDPLAN) BRWMODEBANDPLAN->refresh();
  if (BRWLIMITS) BRWLIMITS->setFocus();
}

void K_BANDPLAN::DELBANDPB() {
  // The band's segments stay in the mode rows: a band given that number again gets them back.
  bandServer_->DELETE();
  if (BRWLIMITS) BRWLIMITS->refresh();
  if (BRWMODEBANDPLAN) BRWMODEBANDPLAN->refresh();
  if (BRWLIMITS) BRWLIMITS->setFocus();
}

void K_BANDPLAN::NEWMODEPB() {
  const xbase::Value id =
      bandServer_->eof() ? xbase::Value("") : bandServer_->FIELDGET(xbase::Value(double(kId)));
  modeServer_->APPEND();
  modeServer_->FIELDPUT(xbase::Value(double(kId)), id);
  modeServer_->COMMIT();
  if (BRWMODEBANDPLAN) {
    BRWMODEBANDPLAN->refresh();
    BRWMODEBANDPLAN->setFocus();
  }
}

void K_BANDPLAN::DELMODEPB() {
  modeServer_->DELETE();
  modeServer_->GOTOP();
  if (BRWMODEBANDPLAN) {
    BRWMODEBANDPLAN->refresh();
    BRWMODEBANDPLAN->setFocus();
  }
}

void K_BANDPLAN::sortAndRebuild() {
  sortByLowerEdge(bandRows_);
  sortByLowerEdge(modeRows_);
  CREATESERVER();
}

void K_BANDPLAN::SORTPB() {
  sortAndRebuild();
  if (BRWLIMITS) BRWLIMITS->setFocus();
}

void K_BANDPLAN::DEFAULTSPB() {
  radio::VEL_BANDS standard;
  standard.CREATESTANDARDBANDSARRAY();
  takeRows(standard);
  CREATESERVER();
  if (BRWLIMITS) BRWLIMITS->setFocus();
}

void K_BANDPLAN::OKPB() {
  if (BRWLIMITS && !BRWLIMITS->storeOpenEdit()) return;
  if (BRWMODEBANDPLAN && !BRWMODEBANDPLAN->storeOpenEdit()) return;
  sortAndRebuild();
  const std::string title = lang::textOr(2416, "Bandgrenzen");
  if (bandRows_.empty()) {
    // An empty section is seeded again from the default plan: the operator says so first.
    const int answer = gui::messageBox(
        this, lang::textOr(kWriteDefaultPlan, "No band is left. Write the default band plan?"),
        title, gui::MB_YESNO | gui::MB_ICONQUESTION | gui::MB_DEFBUTTON2);
    if (answer != gui::IDYES) return;
  }
  if (const std::optional<PlanFault> fault = checkPlan(bandRows_)) {
    bandServer_->GOTO(grid::RowId(fault->row + 1));
    if (BRWLIMITS) {
      BRWLIMITS->goToRecord(grid::RowId(fault->row + 1));
      BRWLIMITS->setFocus();
    }
    gui::messageBox(this, radio::ERR_MSG(fault->textId, fault->band), title,
                    gui::MB_OK | gui::MB_ICONEXCLAMATION);
    return;
  }
  const auto pairs = freqPairs(bandRows_, modeRows_);
  if (const std::error_code error = settings::PUTFREQVALUES(pairs)) {
    reportWriteFailure(this, settings::configurationPath(), error);
    return;
  }
  radio::velBands().CREATEBANDSARRAY();
  endDialog(gui::IDOK);
}

}  // namespace config
