#include "log/searchedit/searchedit_vo.h"

#include <string>

#include "data/log_copies.h"
#include "framework/icons.h"
#include "log/edit/logedit_vo.h"
#include "platform/gui/control.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/owner_alignment.h"
#include "platform/gui/tabcontrol.h"

namespace logbook {

namespace {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kBold = rows::kMsSansSerifBold;

constexpr gui::ControlSpec kWindowControls[] = {
    rows::control("TABSTANDARD", "TABCONTROL", 100, {6, 6, 454, 234}, 0, {},
                  {.ownerAlignment = gui::kFollowOwnerSize}),
    rows::pushButton("PUSH_DELETE", 101, {246, 246, 94, 12}, 1337, "&Löschen",
                     {.font = kBold,
                      .ownerAlignment = gui::kFollowOwnerCorner,
                      .tooltip = "Delete or recall record"}),
    rows::pushButton(
        "PUSH_NOTIZ", 102, {6, 246, 60, 12}, 1239, "&Edit Notes",
        {.font = kBold, .ownerAlignment = gui::kFollowOwnerBottom, .tooltip = "Edit QSO Notes"}),
    rows::pushButton("PUSH_CB_ALL", 103, {153, 246, 87, 12}, 2326, "übernehmen",
                     {.style = gui::WS_DISABLED,
                      .font = kBold,
                      .ownerAlignment = gui::kFollowOwnerBottom,
                      .tooltip = "Copy selected fields from Callbook"}),
    rows::pushButton("PUSH_CB_SEL", 104, {73, 246, 73, 12}, 2325, "ergänzen",
                     {.style = gui::WS_DISABLED,
                      .font = kBold,
                      .ownerAlignment = gui::kFollowOwnerBottom,
                      .tooltip = "Complete selected fields from Callbook"}),
    rows::pushButton("PUSH_DELETE_ALL", 105, {346, 246, 114, 12}, 2497, "&Alle Löschen",
                     {.font = kBold,
                      .ownerAlignment = gui::kFollowOwnerCorner,
                      .tooltip = "Delete or recall all records"}),
};
constexpr gui::LayoutSpec kWindowLayout{.name = "SearchEdit_vo",
                                        .dlu = {465, 263},
                                        .textId = 1240,
                                        .caption = "LogsucheEdit",
                                        .font = rows::kDialogFont,
                                        .controls = kWindowControls};

constexpr gui::ControlSpec kBrowseControls[] = {
    rows::edit("BRWBBROWSER", "SEARCHEDITBROWSER", 100, {0, 0, 443, 214},
               {.style = gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerSize}),
};
constexpr gui::LayoutSpec kBrowseLayout{.name = "tabSearcheditBrowse_vo",
                                        .dlu = {445, 214},
                                        .font = rows::kDialogFont,
                                        .controls = kBrowseControls};

const gui::LayoutSpec& formLayout() {
  static const gui::LayoutSpec layout{.name = "tabSearchEditform_vo",
                                      .dlu = {432, 214},
                                      .font = {.face = "MS Sans Serif", .points = 8},
                                      .controls = logFileFormControls()};
  return layout;
}

constexpr gui::ControlSpec kNotesControls[] = {
    rows::edit("MULTILINEEDIT", "SENOTIZ_MLE", 100, {6, 6, 407, 141},
               {.style = gui::WS_TABSTOP | gui::ES_MULTILINE | gui::ES_WANTRETURN |
                         gui::ES_AUTOVSCROLL | gui::ES_AUTOHSCROLL,
                .font = {.face = "Courier New", .points = 8},
                .ownerAlignment = gui::kFollowOwnerSize}),
    rows::pushButton("SENOTIZ_PB", 101, {326, 153, 87, 13}, 1229, "&Save",
                     {.style = gui::WS_TABSTOP,
                      .font = kBold,
                      .ownerAlignment = gui::kFollowOwnerCorner,
                      .tooltip = "Save QSO notes",
                      .helpContext = "SEnotiz_pb"}),
    rows::pushButton("SEPBDEL", 102, {6, 153, 87, 13}, 1868, "&Löschen",
                     {.style = gui::WS_TABSTOP,
                      .font = kBold,
                      .ownerAlignment = gui::kFollowOwnerBottom,
                      .tooltip = "Delete QSO notes",
                      .helpContext = "SEnotiz_pbDel"}),
};
constexpr gui::LayoutSpec kNotesLayout{.name = "SEnotiz_vo",
                                       .dlu = {419, 171},
                                       .textId = 1228,
                                       .caption = "QSO-Notiz für: ",
                                       .font = {.face = "MS Sans Serif", .points = 8},
                                       .controls = kNotesControls};

const gui::ListedLayouts kListedSearcheditVo{&kWindowLayout, &kBrowseLayout, &formLayout(),
                                             &kNotesLayout};

}  // namespace

const gui::LayoutSpec& searchEditLayout() {
  return kWindowLayout;
}
const gui::LayoutSpec& searchEditBrowseLayout() {
  return kBrowseLayout;
}
const gui::LayoutSpec& searchEditFormLayout() {
  return formLayout();
}
const gui::LayoutSpec& searchNotesLayout() {
  return kNotesLayout;
}

SEARCHEDIT_VO::SEARCHEDIT_VO(gui::Window* owner, int, table::DbServer* server)
    : DTAWINDOW(owner, &kWindowLayout) {
  setCaption(layout().caption());
  setHyperLabel(
      std::make_shared<gui::HyperLabel>(xbase::Symbol("SEARCHEDIT_VO"), layout().caption()));
  setFormKeys(FormKeys::kEnter);
  setIcon(framework::VELAICON());
  if (!server) {
    ownResult_ = std::make_unique<data::SEARCH_FILE>();
    server = ownResult_.get();
  }
  use(*server);
}

SEARCHEDIT_VO::~SEARCHEDIT_VO() = default;

xbase::Symbol SEARCHEDIT_VO::className() const {
  static const xbase::Symbol name("SEARCHEDIT_VO");
  return name;
}

gui::TabControl* SEARCHEDIT_VO::tabControl() const {
  return dynamic_cast<gui::TabControl*>(control("TABCONTROL"));
}

void SEARCHEDIT_VO::closeOwnServer() {
  if (ownResult_) ownResult_->close();
}

TABSEARCHEDITBROWSE_VO::TABSEARCHEDITBROWSE_VO(gui::Window* owner, int, table::DbServer* server)
    : TABWINDOW(owner, &kBrowseLayout) {
  if (framework::BRWBBROWSER* g = SEARCHEDITBROWSER()) g->editable = true;
  setCaption("");
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("TABSEARCHEDITBROWSE_VO"), ""));
  if (table::DbServer* s = pageServer(owner, server)) use(*s);
}

xbase::Symbol TABSEARCHEDITBROWSE_VO::className() const {
  static const xbase::Symbol name("TABSEARCHEDITBROWSE_VO");
  return name;
}

framework::BRWBBROWSER* TABSEARCHEDITBROWSE_VO::SEARCHEDITBROWSER() const {
  return dynamic_cast<framework::BRWBBROWSER*>(
      layout().control(xbase::Symbol("SEARCHEDITBROWSER")));
}

TABSEARCHEDITFORM_VO::TABSEARCHEDITFORM_VO(gui::Window* owner, int, table::DbServer* server)
    : TABWINDOW(owner, &formLayout()) {
  prepareLogForm(*this, "TABSEARCHEDITFORM_VO", pageServer(owner, server));
}

xbase::Symbol TABSEARCHEDITFORM_VO::className() const {
  static const xbase::Symbol name("TABSEARCHEDITFORM_VO");
  return name;
}

SENOTIZ_VO::SENOTIZ_VO(gui::Window* owner, int, table::DbServer* server)
    : DTAWINDOW(owner, &kNotesLayout) {
  setCaption(layout().caption());
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("SENOTIZ_VO"), layout().caption()));
  setIcon(framework::VELAICON());
  if (auto* editor = dynamic_cast<gui::Control*>(control("SENOTIZ_MLE"))) {
    editor->setTextColor(gui::predefinedColor(gui::COLORBLACK).value);
    editor->setBackground(gui::predefinedColor(gui::COLORWHITE).value);
  }
  if (server) use(*server);
}

xbase::Symbol SENOTIZ_VO::className() const {
  static const xbase::Symbol name("SENOTIZ_VO");
  return name;
}

}  // namespace logbook
