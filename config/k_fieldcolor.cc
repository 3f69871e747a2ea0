/*
 * Moves the entry field colours between the settings, where each is one packed number, and four
 * text and background pairs that the user sees as samples. The constructor unpacks the stored
 * numbers, puts built-in colours in place of unset pairs and paints the samples. Edits change only
 * the pairs in rows_; the save button packs them again, writes them and then has the open windows
 * pick them up.
 */
#include "config/k_fieldcolor.h"

#include "config/dialog_values.h"
#include "platform/xbase/object_model.h"
#include "settings/field_colours.h"
#include "settings/settings_colours.h"
#include "shell/winshell.h"

namespace config {

namespace {

using xbase::Rgb;

namespace k_fieldcolor {

// Red sits in the lowest byte, then green, then blue; a fourth byte is ignored. 16777110 gives
// 150, 255, 255.
Rgb split(std::uint32_t value) {
  return {int(value & 255), int((value >> 8) & 255), int((value >> 16) & 255)};
}

// Reverses split() for components from 0 to 255. A larger one would carry into its neighbour: red
// 256 would read back as green 1.
std::uint32_t packed(const Rgb& c) {
  return std::uint32_t(c.red) + std::uint32_t(c.green) * 256 + std::uint32_t(c.blue) * 65536;
}

constexpr Rgb kWhiteRgb{255, 255, 255};

}  // namespace k_fieldcolor
}  // namespace

// The sample names must stand in the order of the Pair enum, because pair p is looked up at index
// p - 1: kClock is 4, so its sample is the fourth name.
K_FIELDCOLOR::K_FIELDCOLOR(gui::Window* owner)
    : K_FIELDCOLOR_VO(owner),
      rows_({xbase::Symbol("KFCSELTXT"), xbase::Symbol("KFCNOTSELTXT"),
             xbase::Symbol("KFCNEWCALLTXT"), xbase::Symbol("KFCCLOCKTXT")}) {
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  auto& pairs = rows_.pairs();
  pairs[kSelected - 1] = {k_fieldcolor::split(def.DEF_IF_SEL_FG),
                          k_fieldcolor::split(def.DEF_IF_SEL_BG)};
  pairs[kNotSelected - 1] = {k_fieldcolor::split(def.DEF_IF_NOTSEL_FG),
                             k_fieldcolor::split(def.DEF_IF_NOTSEL_BG)};
  pairs[kNewCall - 1] = {k_fieldcolor::split(def.DEF_IF_NEWCALL_FG),
                         k_fieldcolor::split(def.DEF_IF_NEWCALL_BG)};
  pairs[kClock - 1] = {k_fieldcolor::split(def.DEF_IF_CLOCK_FG),
                       k_fieldcolor::split(def.DEF_IF_CLOCK_BG)};
  // Black on black is what a missing section reads as: the built-in colours stand for it.
  const browse::ColourPair unset{};
  // Only the background changes, so an unset clock or new-callsign pair becomes black on white.
  if (pairs[kClock - 1] == unset) pairs[kClock - 1].back = k_fieldcolor::kWhiteRgb;
  if (pairs[kNewCall - 1] == unset) pairs[kNewCall - 1].back = k_fieldcolor::kWhiteRgb;
  // The selected pair decides for two: when it is unset it becomes black on yellow, and the
  // not-selected pair becomes blue on light cyan whatever was read for it.
  if (pairs[kSelected - 1] == unset) {
    pairs[kSelected - 1].back = {255, 255, 0};
    pairs[kNotSelected - 1] = {{0, 0, 255}, {150, 255, 255}};
  }
  rows_.paint(layout());
}

xbase::Symbol K_FIELDCOLOR::className() const {
  static const xbase::Symbol name("K_FIELDCOLOR");
  return name;
}

// The samples are painted after the base has handled the exposure, so their colours come last.
void K_FIELDCOLOR::expose(gui::Canvas& canvas, gui::Rect area) {
  K_FIELDCOLOR_VO::expose(canvas, area);
  rows_.paint(layout());
}

void K_FIELDCOLOR::KFCSAVEPB() {
  const auto store = [this](settings::VEL_DEFINITIONS& record) {
    record.DEF_IF_SEL_FG = k_fieldcolor::packed(pair(kSelected).text);
    record.DEF_IF_SEL_BG = k_fieldcolor::packed(pair(kSelected).back);
    record.DEF_IF_NOTSEL_FG = k_fieldcolor::packed(pair(kNotSelected).text);
    record.DEF_IF_NOTSEL_BG = k_fieldcolor::packed(pair(kNotSelected).back);
    record.DEF_IF_CLOCK_FG = k_fieldcolor::packed(pair(kClock).text);
    record.DEF_IF_CLOCK_BG = k_fieldcolor::packed(pair(kClock).back);
    record.DEF_IF_NEWCALL_FG = k_fieldcolor::packed(pair(kNewCall).text);
    record.DEF_IF_NEWCALL_BG = k_fieldcolor::packed(pair(kNewCall).back);
  };
  // False means the settings were not written: leaving here keeps the brushes, the entry window
  // and the dialog as they are.
  if (!saveSettings(this, store, [](const settings::VEL_DEFINITIONS& record) {
        return settings::PUTIFVALUES(record);
      }))
    return;
  // Must precede the message to the entry window, which is asked to take up the new colours.
  settings::SETINPUTFIELDCOLORS();
  if (auto* shell = dynamic_cast<shell::WINSHELL*>(owner()))
    if (gui::Window* entry = shell->GETCHILD(xbase::Symbol("CALLINPUT")))
      xbase::sendIfPresent(*entry, xbase::Symbol("SETQSOCOLOR"));
  endDialog(gui::IDOK);
}

}  // namespace config
