/*
 * Fills the award mode editor from the configured mode list and writes it back on save. Both
 * directions use one mapping: list entry i sits in row i / 6 + 1, column i % 6 + 1, and the
 * control is found by its composed name. The award type has to be set before MODIFYMODEWINDOW or
 * SAVEMODESPB runs, since both resolve it through award() and skip reading or writing when it
 * matches no award.
 */
#include "awards/windows/mode_editor.h"

#include "platform/gui/edit.h"
#include "platform/gui/message_box.h"
#include "platform/xbase/strings.h"
#include "radio/messages.h"
#include "radio/modes.h"
#include "settings/config_file.h"

namespace awards {

namespace {

// The labels of rows 1, 3, 4 and 5 per award ("" hides the row); row 2 stays "CW".
struct EditorRows {
  Award award;
  const char* row1;
  const char* row4;
  const char* row5;
};

// MODIFYMODEWINDOW indexes this table with the integer value of Award, so the rows must stand in
// the order of the enumerators; award() searches the table and would not notice a swap.
constexpr EditorRows kRows[] = {
    {Award::kDxcc, "Phonie", "SAT", ""},     {Award::kIota, "Phonie", "", ""},
    {Award::kWae, "Phonie", "", ""},         {Award::kWas, "SSB", "SSTV", ""},
    {Award::kWaz, "SSB", "SSTV", "Digital"}, {Award::kWac, "Phonie", "SSTV", "SAT"},
};

// Row and column count from 1: list entry 7 is row 2, column 2, hence MODESLE22.
std::string fieldName(int row, int column) {
  return "MODESLE" + std::to_string(row) + std::to_string(column);
}

}  // namespace

ALLDIPLOMMODE::ALLDIPLOMMODE(gui::Window* owner) : ALLDIPLOMMODE_VO(owner) {}

xbase::Symbol ALLDIPLOMMODE::className() const {
  static const xbase::Symbol name("ALLDIPLOMMODE");
  return name;
}

std::optional<Award> ALLDIPLOMMODE::award() const {
  for (const EditorRows& r : kRows)
    if (awardPrefix(r.award) == type_) return r.award;
  return std::nullopt;
}

void ALLDIPLOMMODE::MODIFYMODEWINDOW() {
  const std::optional<Award> a = award();
  if (!a) return;
  const EditorRows& rows = kRows[static_cast<int>(*a)];
  setCaption(type_ + " Award Modes");
  if (gui::Window* heading = control("DIPLMODETXT")) heading->setCaption(type_ + " Mode");
  const auto label = [this](int row, const char* text) {
    gui::Window* l = control("MODETXT" + std::to_string(row));
    if (!l) return;
    if (*text == '\0') {
      l->hide();
      for (int n = 1; n <= 6; ++n)
        if (gui::Window* f = control(fieldName(row, n))) {
          f->disable();
          f->hide();
        }
    } else {
      l->setCaption(text);
    }
  };
  label(1, rows.row1);
  label(3, "RTTY");
  label(4, rows.row4);
  label(5, rows.row5);
  const ModeList modes = readAwardModes(*a);
  // Entries from index 30 on have no field, as the editor holds five rows of six.
  for (std::size_t i = 0; i < modes.size() && i < 30; ++i)
    if (auto* f = dynamic_cast<gui::Edit*>(control(fieldName(int(i / 6) + 1, int(i % 6) + 1))))
      f->setText(modes[i]);
}

void ALLDIPLOMMODE::SAVEMODESPB() {
  if (const std::optional<Award> a = award()) {
    ModeList modes;
    for (std::size_t i = 0; i < modeListSize(*a); ++i) {
      auto* f = dynamic_cast<gui::Edit*>(control(fieldName(int(i / 6) + 1, int(i % 6) + 1)));
      // A missing field adds an empty entry, which keeps the later modes at their own positions in
      // the list.
      modes.push_back(f ? xbase::ALLTRIM(f->currentText()) : std::string());
    }
    // A set the configuration file did not take is told; the editor keeps what was typed.
    if (const std::error_code failed = writeAwardModes(*a, modes)) {
      gui::messageBox(this, radio::ERR_MSG(3882, settings::configurationPath(), failed.message()),
                      caption(), gui::MB_OK | gui::MB_ICONEXCLAMATION);
      return;
    }
    // Reached only after a successful write, so a failed one does not rebuild the groups in use.
    radio::velModes().CREATEMODESARRAY();
  }
  // With an unknown award type nothing is written and the dialog just closes.
  endDialog(0);
}

}  // namespace awards
