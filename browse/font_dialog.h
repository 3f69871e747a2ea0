// DLGFONT: the dialog in which the operator chooses the fonts of six kinds of display (targets):
// the callsign and the other fields of the QSO entry window, the grids, the packet monitor, the
// DX-spot list and the QSO notes. Choices live in the dialog until Save, which puts the changed
// fonts into the named global store, writes all six to the active configuration and has the
// first open window of each class that shows one of them take it over at once. Closing in any
// other way discards every choice. The dialog shows no messages. GUI thread only.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/gui/data_dialog.h"
#include "platform/gui/font_handle.h"
#include "settings/settings_paths_fonts.h"

namespace browse {

class DLGFONT_VO : public gui::DataDialog {
 public:
  explicit DLGFONT_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

class DLGFONT : public DLGFONT_VO {
 public:
  struct Target {
    const char* value;     // the radio group's value of the target
    const char* button;    // its radio button
    const char* storeKey;  // its entry of the named global store
    settings::FontSpec font;
    bool changed = false;
  };

  explicit DLGFONT(gui::Window* owner);
  xbase::Symbol className() const override;

  // The targets in the order callsign, other fields, browser, packet, cluster, notes.
  const std::array<Target, settings::kFontCount>& targets() const { return targets_; }
  // The label's text and the sample field's font.
  std::string description() const;
  std::optional<settings::FontSpec> sampleFont() const;

  void buttonClick(gui::Window& button) override;
  void FONTPB();
  void SAVEPB();

 private:
  // The target the radio group selects; null when none.
  Target* selected();
  // Label and sample field from `target`.
  void showTarget(const Target& target);

  std::array<Target, settings::kFontCount> targets_;
  std::optional<settings::FontSpec> chosen_;  // the font the chooser last returned
  std::optional<gui::SharedFont> sample_;     // the sample field's font, held while it shows
};

// "Arial, 12, BOLD" / "Courier New, 10, Normal, Italic".
std::string fontDescription(const settings::FontSpec& font);

}  // namespace browse
