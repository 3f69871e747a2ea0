/*
 * Lets the user change the six matrix colours and writes them back to the layout file.
 * OPENBRWMATRIXCOLOR hands over file and section first, because READINI needs both to load the
 * rows; KFCSAVEPB then stores what the rows hold.
 */
#include "browse/matrix_colour_dialog.h"

#include "browse/matrix_colours.h"
#include "framework/award_titles.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/messages.h"

namespace browse {

namespace {

using xbase::Symbol;

// A section without colour keys does not bring these up: it loads kMatrixColourDefaults, whose
// confirmed pair is 1,1,1 on 255,1,1 and so not black on black.
constexpr ColourPair kStartColours[] = {
    {{0, 0, 0}, {255, 255, 0}}, {{0, 0, 0}, {255, 255, 255}}, {{0, 0, 0}, {255, 242, 204}}};

}  // namespace

// The order of the names fixes the row numbers 1 to 3 that the colour buttons pass to editRow.
K_BRWMATRIXCOLOR::K_BRWMATRIXCOLOR(gui::Window* owner)
    : K_BRWMATRIXCOLOR_VO(owner),
      rows_({Symbol("KCONFIRMEDTXT"), Symbol("KWORKEDTXT"), Symbol("KNEWTXT")}) {}

K_BRWMATRIXCOLOR::~K_BRWMATRIXCOLOR() = default;

xbase::Symbol K_BRWMATRIXCOLOR::className() const {
  static const xbase::Symbol name("K_BRWMATRIXCOLOR");
  return name;
}

void K_BRWMATRIXCOLOR::SETWINDOW(gui::Window* window) {
  window_ = window ? window->handle() : gui::kNoHandle;
}

void K_BRWMATRIXCOLOR::READINI() {
  ini_ = std::make_unique<framework::INIFILE>(file_);
  rows_.load(GETBRWMATRIXCOLOR(*ini_, section_), kStartColours);
  rows_.show(*this, layout());
}

// The base class draws first; the samples painted before it could be covered.
void K_BRWMATRIXCOLOR::expose(gui::Canvas& canvas, gui::Rect area) {
  K_BRWMATRIXCOLOR_VO::expose(canvas, area);
  rows_.paint(layout());
}

void K_BRWMATRIXCOLOR::KFCSAVEPB() {
  if (!ini_) ini_ = std::make_unique<framework::INIFILE>(file_);
  SETBRWMATRIXCOLOR(*ini_, section_, rows_.stored());
  endDialog(gui::IDOK);
}

void OPENBRWMATRIXCOLOR(gui::Window& owner, std::string_view section) {
  auto dialog = gui::create<K_BRWMATRIXCOLOR>(&owner);
  dialog->SETINI(framework::activeConfigurationFile(".bro"));
  dialog->SETSECTION(std::string(section));
  dialog->SETWINDOW(&owner);
  dialog->READINI();
  dialog->show(gui::SW_SHOWNORMAL);
}

}  // namespace browse
