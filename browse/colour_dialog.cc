#include "browse/colour_dialog.h"

#include <vector>

#include "browse/grid_colours.h"
#include "framework/award_titles.h"
#include "framework/grid/column_layout.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/messages.h"

namespace browse {

namespace {

using xbase::Symbol;

// What the dialog offers for a grid whose frozen colours were stored as black on black.
constexpr ColourPair kStartColours[] = {{{0, 0, 0}, {255, 255, 0}},   {{0, 0, 0}, {255, 255, 255}},
                                        {{0, 0, 0}, {255, 242, 204}}, {{0, 0, 0}, {255, 242, 204}},
                                        {{0, 0, 0}, {255, 255, 255}}, {{0, 0, 0}, {255, 255, 255}}};

constexpr const char* kQslControls[] = {"KQSLSTATECOLOR", "KNOQSLRECEIVEDTXT", "KQSLRECEIVEDTXT",
                                        "KRECEIVEDQSLPB", "KNORECEIVEDQSLPB"};

}  // namespace

K_BROWSERCOLOR::K_BROWSERCOLOR(gui::Window* owner)
    : K_BROWSERCOLOR_VO(owner),
      rows_({Symbol("KFREEZETXT"), Symbol("KNORMALTXT"), Symbol("KCURSORTXT"),
             Symbol("KSELCELLTXT"), Symbol("KQSLRECEIVEDTXT"), Symbol("KNOQSLRECEIVEDTXT")}) {}

K_BROWSERCOLOR::~K_BROWSERCOLOR() = default;

xbase::Symbol K_BROWSERCOLOR::className() const {
  static const xbase::Symbol name("K_BROWSERCOLOR");
  return name;
}

void K_BROWSERCOLOR::SETWINDOW(gui::Window* window) {
  window_ = window ? window->handle() : gui::kNoHandle;
}

void K_BROWSERCOLOR::READINI() {
  ini_ = std::make_unique<framework::INIFILE>(file_);
  const framework::GridColors colours = framework::GETBROWSERCOLOR(*ini_, section_);
  rows_.load(colours, kStartColours);
  rows_.show(*this, layout());
}

void K_BROWSERCOLOR::ENABLEQSLCONTROLS() {
  for (const char* name : kQslControls)
    if (gui::Window* c = control(name)) c->enable();
}

void K_BROWSERCOLOR::expose(gui::Canvas& canvas, gui::Rect area) {
  K_BROWSERCOLOR_VO::expose(canvas, area);
  rows_.paint(layout());
}

void K_BROWSERCOLOR::KFCSAVEPB() {
  const std::vector<std::string> texts = rows_.stored();
  if (!ini_) ini_ = std::make_unique<framework::INIFILE>(file_);
  SETBROWSERCOLOR(*ini_, section_, texts);
  if (gui::Window* target = gui::findWindow(window_)) REFRESHBBROWSERCOLOR(*target, texts, frozen_);
  endDialog(gui::IDOK);
}

void OPENBROWSERCOLOR(gui::Window& owner, std::string_view section, gui::Window& target,
                      std::uint32_t frozen, bool qslRows) {
  auto dialog = gui::create<K_BROWSERCOLOR>(&owner);
  dialog->SETINI(framework::activeConfigurationFile(".bro"));
  dialog->SETSECTION(std::string(section));
  dialog->SETWINDOW(&target);
  dialog->SETFREEZE(frozen);
  dialog->READINI();
  if (qslRows) dialog->ENABLEQSLCONTROLS();
  dialog->show(gui::SW_SHOWNORMAL);
}

}  // namespace browse
