/*
 * Defines five tab pages that differ in their grid's name, their border, whether the grid can be
 * edited and where the data comes from. Each constructor passes its layout and a flag to
 * LogGridPageVo, which finds the grid, sets the common defaults and opens a log server if the flag
 * asks for one and none was given. QSOADDDXCC_VO then overrides some of those defaults in its own
 * body. defineGridPageLayouts registers each layout and its class.
 */
#include "qso/layouts/grid_pages_vo.h"

#include "data/log_file.h"
#include "data/ref_servers.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/messages.h"
#include "platform/gui/owner_alignment.h"
#include "platform/xbase/class_registry.h"
#include "qso/layouts/form_factory.h"

namespace qso {
namespace {

using namespace gui::control_rows;

// Each page is one grid filling it.
constexpr gui::ControlSpec pageGrid(std::string_view name, std::uint32_t style = gui::WS_TABSTOP) {
  // The id is 100 on every page because LogGridPageVo looks the grid up by that number. The name
  // differs by page, and the registry member is named after it.
  return edit("BRWBBROWSER", name, 100, {0, 0, 485, 91},
              {.style = style, .ownerAlignment = gui::kScaleBelowAndSize});
}

constexpr gui::ControlSpec kLastControls[] = {
    pageGrid("QSOLASTQSOBROWSER"),
};
constexpr gui::ControlSpec kPrevControls[] = {
    pageGrid("QSOPREVQSOBROWSER"),
};
// The style passed here replaces the default argument and is not added to it, so WS_TABSTOP has to
// be repeated beside WS_BORDER.
constexpr gui::ControlSpec kPostponeControls[] = {
    pageGrid("QSOPOSTPONEBROWSER", gui::WS_TABSTOP | gui::WS_BORDER),
};
constexpr gui::ControlSpec kQslMgrControls[] = {
    pageGrid("QSOQSLMGRBROWSER"),
};
constexpr gui::ControlSpec kAddDxccControls[] = {
    pageGrid("QSOADDDXCCBROWSER"),
};
constexpr gui::LayoutSpec kQslMgrLayout{
    .name = "QsoQslmgr_vo", .dlu = {486, 91}, .font = kDialogFont, .controls = kQslMgrControls};
constexpr gui::LayoutSpec kAddDxccLayout{
    .name = "QsoAddDxcc_vo", .dlu = {486, 91}, .font = kDialogFont, .controls = kAddDxccControls};
constexpr gui::LayoutSpec kLastLayout{
    .name = "QsoLastQso_vo", .dlu = {486, 92}, .font = kDialogFont, .controls = kLastControls};
constexpr gui::LayoutSpec kPrevLayout{
    .name = "QsoPrevQso_vo", .dlu = {485, 91}, .font = kDialogFont, .controls = kPrevControls};
constexpr gui::LayoutSpec kPostponeLayout{
    .name = "QsoPostpone_vo", .dlu = {485, 91}, .font = kDialogFont, .controls = kPostponeControls};

}  // namespace

const gui::LayoutSpec& lastQsoLayout() {
  return kLastLayout;
}
const gui::LayoutSpec& prevQsoLayout() {
  return kPrevLayout;
}
const gui::LayoutSpec& postponeLayout() {
  return kPostponeLayout;
}

const gui::LayoutSpec& qslMgrLayout() {
  return kQslMgrLayout;
}
const gui::LayoutSpec& addDxccLayout() {
  return kAddDxccLayout;
}

// `ownLog` matters just when `server` is null: true opens a LOG_FILE, false leaves the page
// without a server. A given server goes to the base class and is used whatever the flag says.
LogGridPageVo::LogGridPageVo(gui::Window* owner, const gui::LayoutSpec& layout,
                             table::DbServer* server, bool ownLog)
    : framework::TABWINDOW(owner, &layout, server) {
  // The parameter `layout` hides the method of the same name, so the live layout needs this->;
  // plain `layout` below is the constant description.
  grid_ = dynamic_cast<framework::BRWBBROWSER*>(this->layout().control(100));
  if (grid_) {
    // This is the default for all five pages; a read-only page has to switch it off after this
    // constructor has finished. The style test below reads the first control, so the grid must
    // stay first in its table.
    grid_->editable = true;
    // The layout builder takes only a control's own style bits; the frame is a window style.
    if (layout.controls.front().style & gui::WS_BORDER)
      grid_->setStyle(grid_->style() | gui::WS_BORDER);
  }
  // The tab's text is the entry window's; the page itself has none.
  setCaption("");
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol(layout.name), std::string()));
  if (!server && ownLog) {
    // use() is given a reference, so the page keeps the object in ownLog_ for as long as it shows
    // it.
    ownLog_ = std::make_shared<data::LOG_FILE>();
    use(*ownLog_);
  }
}

LogGridPageVo::~LogGridPageVo() = default;

// The unnamed id and extra arguments are ignored; they are there so that formFactory can call
// every page with the same four arguments.
QSOLASTQSO_VO::QSOLASTQSO_VO(gui::Window* owner, int, table::DbServer* server, xbase::Value)
    : LogGridPageVo(owner, kLastLayout, server, true) {}

xbase::Symbol QSOLASTQSO_VO::className() const {
  static const xbase::Symbol name("QSOLASTQSO_VO");
  return name;
}

QSOPREVQSO_VO::QSOPREVQSO_VO(gui::Window* owner, int, table::DbServer* server, xbase::Value)
    : LogGridPageVo(owner, kPrevLayout, server, true) {}

xbase::Symbol QSOPREVQSO_VO::className() const {
  static const xbase::Symbol name("QSOPREVQSO_VO");
  return name;
}

// With false and no server, the page starts with no table bound to its grid.
QSOPOSTPONE_VO::QSOPOSTPONE_VO(gui::Window* owner, int, table::DbServer* server, xbase::Value)
    : LogGridPageVo(owner, kPostponeLayout, server, false) {}

xbase::Symbol QSOPOSTPONE_VO::className() const {
  static const xbase::Symbol name("QSOPOSTPONE_VO");
  return name;
}

QSOQSLMGR_VO::QSOQSLMGR_VO(gui::Window* owner, int, table::DbServer* server, xbase::Value)
    : LogGridPageVo(owner, kQslMgrLayout, server, false) {}

xbase::Symbol QSOQSLMGR_VO::className() const {
  static const xbase::Symbol name("QSOQSLMGR_VO");
  return name;
}

QSOADDDXCC_VO::QSOADDDXCC_VO(gui::Window* owner, int, table::DbServer* server, xbase::Value)
    : LogGridPageVo(owner, kAddDxccLayout, server, false) {
  // The base constructor has already run, so this undoes its editable = true, and the lines below
  // replace its empty caption and hyperlabel. Moved into the base, these settings would affect the
  // other pages too.
  if (framework::BRWBBROWSER* g = grid()) g->editable = false;
  const std::string caption = "Additional DXCC Selection";
  setCaption(caption);
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol(kAddDxccLayout.name), caption));
  // The base was told not to open a log, so a null server is still unbound here and the page
  // supplies its own LA1_ADDDXCC.
  if (!server) {
    ownList_ = std::make_shared<data::LA1_ADDDXCC>();
    use(*ownList_);
  }
}

QSOADDDXCC_VO::~QSOADDDXCC_VO() = default;

xbase::Symbol QSOADDDXCC_VO::className() const {
  static const xbase::Symbol name("QSOADDDXCC_VO");
  return name;
}

namespace {

// The registered parent is TABWINDOW; LogGridPageVo is a C++ helper that gets no registry entry
// here. `name` should equal what T::className() returns, so that creation by name and the object's
// own answer agree.
template <class T>
void defineLayoutClass(const char* name, const gui::LayoutSpec& layout) {
  gui::registerLayout(layout);
  auto def = xbase::defineClass<T>(name);
  def.inherits("TABWINDOW").factory(formFactory<T>());
  defineControlMembers(def, layout.controls);
}

}  // namespace

void defineGridPageLayouts() {
  defineLayoutClass<QSOLASTQSO_VO>("QSOLASTQSO_VO", kLastLayout);
  defineLayoutClass<QSOPREVQSO_VO>("QSOPREVQSO_VO", kPrevLayout);
  defineLayoutClass<QSOPOSTPONE_VO>("QSOPOSTPONE_VO", kPostponeLayout);
  defineLayoutClass<QSOQSLMGR_VO>("QSOQSLMGR_VO", kQslMgrLayout);
  defineLayoutClass<QSOADDDXCC_VO>("QSOADDDXCC_VO", kAddDxccLayout);
}

}  // namespace qso
