// The award result windows DXCCDIPLOM ... WAEDIPLOM: one class driven by the member table
// (award_members.h). An evaluation builds a window over its result table, hands it the start
// button, the counts and its state, shows it and puts it in record order; the window keeps the
// entity and QSO lines in step with the grid, switches to the status order and back, follows the
// grid colours and font, offers to save a changed column layout and gives the start button back
// when it closes. GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "awards/layouts/result_layouts.h"
#include "awards/windows/award_answers.h"
#include "awards/windows/award_members.h"
#include "awards/windows/award_result_window.h"
#include "platform/table/dbserver.h"
#include "platform/table/work_area.h"
#include "platform/xbase/value.h"

namespace framework {
class BRWBBROWSER;
}

namespace awards {

class AwardResultServer;
struct ListChoice;

// What the evaluation hands over (SETMODUS ... SETLOTWSTATE) and the dialogs write back.
struct AwardWindowState {
  std::string mode;                  // "New" or "Saved"
  std::string resultName;            // the name the result is or would be saved under
  std::uint32_t bandCount = 0;       // MBCOUNT
  xbase::Array additionalDxcc;       // PUTADDDXCC: {DXCC, ADD_DXCC, FROM_DATE, TO_DATE} each
  std::uint32_t selectedBand = 0;    // SETSELBAND: the band item of the start window, from 1
  std::uint32_t chosenLine = 0;      // ARRSELITEM
  std::string modeText;              // " <mode group>"
  std::string bandText;              // " <band item>"
  std::uint32_t printSelection = 0;  // SETSELQSO
  xbase::Array waePoints;            // SETWAEVARS: confirmed entities per band, twelve bands
  xbase::Array additionalWae;        // PUTADDWAE
  bool lotw = false;                 // SETLOTWSTATE
  std::string date1, date2;          // DLD: SETDATE1, SETDATE2, the run's date range as text
};

class AWARDDIPLOM : public AwardResultLayout, public AwardDialogAnswers, public AwardResultWindow {
 public:
  // Builds the window over `server`, else over a new server of the member's class (which finds
  // its table through the named global store). Not shown yet.
  AWARDDIPLOM(gui::Window* owner, const AwardMember& member, table::DbServer* server = nullptr);
  ~AWARDDIPLOM() override;
  xbase::Symbol className() const override { return className_; }

  const AwardMember& member() const { return member_; }
  framework::BRWBBROWSER* grid() const;
  AwardWindowState& state() { return state_; }
  const AwardWindowState& state() const { return state_; }

  // A counter's caption (DIPLALLCOUNT ...); writing one the layout lacks does nothing.
  void setCounter(std::string_view control, const std::string& text);
  std::string counter(std::string_view control) const;

  // The entity line (DIPLINFOTEXT): red with " (deleted)" for a deleted entity, else black.
  void PUTDXLAND(const std::string& code, const std::string& name, int deleted);
  void PUTIOTALAND(const std::string& reference, const std::string& dxcc, const std::string& name);
  void PUTNAME(const std::string& code, const std::string& name);
  void PUTDOKNAME(const std::string& dok, const std::string& name);
  // The QSO line of the multi-band windows.
  void SETQSOINFO(const std::string& text);

  gui::Window& window() override { return *this; }
  void SHOW() override;
  void SETSPB(gui::Window* button) override;
  void SET0ORDER() override { SETNULLORDER(); }
  bool exportsAdif() const override { return member_.adifExport; }
  void SETNULLORDER();
  void _SORTSTATUS() { SWITCHINDEX(); }
  void SWITCHINDEX();
  void _BROWSERCOLOR();
  int GETFREEZE() const { return freeze_; }
  void SETBBFONT();
  void SAVEBROWSERSETTINGS();
  // Rebuilds the QSO line for the grid's current column.
  void CELLSELECT();
  // DXCC matrix windows: the confirmed current entities per band in WINDXCCTOPLIST5/9.
  void DXCCTOPLIST();
  // Copies the result table of a "New" run, every record in record order, to the program folder
  // as the result name with ".DBF" (asking first before replacing a file this window has not
  // written), confirms, and gives the grid the focus; the grid keeps its order and row.
  void DIPL_SAVE();
  // The all-band DXCC, IOTA, WAZ and WAS windows: the QSOs the rows name as ADIF
  // (award_adif.h); the grid then shows the first row and has the focus.
  void DIPLADIF();
  // Offers the other QSOs of the last evaluation's index for the row's entity (matrix windows:
  // for the current cell's band) and writes the one chosen, with its status, into the row under
  // its lock; the counters follow the row's change of status class.
  void _ALTERNATECALL();
  // Asks which rows to print (not in WAEDIPLOM, WACDIPLOM5), lets the user pick a report file in
  // LST_FORM and shows its preview over this window's result table with the caption and counts;
  // the table keeps its filter, order and row. The grid gets the focus afterwards.
  void DIPL_PRINT();
  // WAE window: the two award dialogs.
  void WAEEVALUATION() { showWaeAward(false); }
  void WAECLASSICEVAL() { showWaeAward(true); }

  void setChosenLine(std::uint32_t line) override { state_.chosenLine = line; }
  void setPrintSelection(std::uint32_t selection) override { state_.printSelection = selection; }

  void notify(int code, const xbase::Value& description = {}) override;
  bool queryClose() override;

 private:
  void buildGrid();
  void addStatusColours();
  void refreshTexts();
  void refreshQsoLine();
  std::string fieldText(std::string_view field) const;
  void focusGrid();
  void showWaeAward(bool classic);
  bool saveResult();
  bool openChoiceLog(table::WorkArea& log, const std::string& bagName);
  void takeCandidate(const table::WorkArea& log, const ListChoice& choice,
                     const std::string& suffix);
  // The chosen QSO into the current DOK row's named columns, BAND_ as its band's name.
  void writeDokRow(const table::WorkArea& log, const std::string& status);

  const AwardMember& member_;
  xbase::Symbol className_;
  std::unique_ptr<AwardResultServer> ownServer_;  // made here when none was handed in
  gui::Handle startButton_ = gui::kNoHandle;      // the evaluation window's start button
  int freeze_ = 0;                                // frozen grid columns
  AwardWindowState state_;
  bool savedHere_ = false;  // the result file was written by this window
};

// Registers the twelve window classes, their layout classes, the result servers, the menu and
// the dialogs for creation and calls by name.
void registerAwardWindowClasses();  // award_window_classes.cc

}  // namespace awards
