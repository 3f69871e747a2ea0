// The pickers of the reference lists: SHOWIOTAS, the island references of one DXCC entity or one
// continent, and SHOWUSCOUNTIES, the US counties of one state or of all. Each hands the choice to
// the window that opened it by name (PUTIOTA; PUTUSSTATE and PUTUSCOUNTY) and tells it when it
// closes (CLEARIOTA; CLEARUSCOUNTY). GUI thread only.
#pragma once

#include <string>

#include "browse/picker_window.h"

namespace browse {
class SUCHE_SINGLELINEEDIT;
}

namespace lookups {

// The IOTA table in IOTA order, filtered once before it is shown; a pick ends the list.
class SHOWIOTAS : public browse::PICKERWINDOW {
 public:
  explicit SHOWIOTAS(gui::Window* owner);
  xbase::Symbol className() const override;

  // References of continent `continent` (compared exactly with the first two characters) that
  // hold more than the continent code.
  bool SETIOTAFILTERCONT(const std::string& continent);
  // The same, and only those whose DXCC text contains `dxcc` anywhere.
  bool SETIOTAFILTERDXCC(const std::string& dxcc, const std::string& continent);
  // Hands `iota` to the caller's PUTIOTA with the focus flag, focuses the caller, ends the list.
  void PUTIOTA(const std::string& iota);

 protected:
  void pick() override;
};

// The US-county table (state code, one separator, county name). The caller keeps one and reuses
// it: a pick only hides it.
class SHOWUSCOUNTIES : public browse::PICKERWINDOW {
 public:
  explicit SHOWUSCOUNTIES(gui::Window* owner);
  xbase::Symbol className() const override;

  // The counties of state `state` in county order.
  bool SETSTATEFILTER(const std::string& state);
  // Every county in record order.
  bool CLEARSTATEFILTER();
  void SHOWSLE();
  void HIDESLE();
  void FOCUSTOBROWSER();
  // Hides the list, empties its search box and hands the state (first two characters) and the
  // county (from the fourth on, without trailing blanks) to the caller.
  void PUTCOUNTY(const std::string& entry);

  browse::SUCHE_SINGLELINEEDIT* searchBox() const;
  // Moves to the first county that begins with the search box's text.
  void editChange(gui::Window& edit) override;

 protected:
  void pick() override;
};

// Registers SHOWIOTAS, SHOWUSCOUNTIES and DXSPOTDXCC by name. Called once at start.
void registerLookupClasses();

}  // namespace lookups
