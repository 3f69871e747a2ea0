// CALLBOOKCD: the callbook window. It asks every installed callbook source about one callsign
// through its own engine (CBSEARCH), shows the best-ranked source with data by the search-order
// setting, lets the operator switch sources without asking again, and copies the shown values
// into the record its owner edits: the owner (the log editor, the search-result editor or a QSL
// window, set by PUTOWNER) receives them through its PUT_CD_FELDER_ALL. One window in the
// program; it is a child of the shell and has no table of its own.
// The online source answers later, by message, so the GUI never waits on the network: sources
// ranked below it wait for its answer, and an answer for a callsign no longer asked is dropped.
// GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/callbook_copy.h"
#include "lookups/callbookcd_vo.h"
#include "radio/callbook_order.h"

namespace lookups {

class CBSEARCH;

class CALLBOOKCD : public CALLBOOKCD_VO {
 public:
  // INIT: no owner yet, an engine of its own, every field empty.
  CALLBOOKCD(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
             xbase::Value extra = {});
  ~CALLBOOKCD() override;
  xbase::Symbol className() const override;
  std::int64_t dispatch(const gui::Message& m) override;

  // Empties the value fields and the copy values (the county stays), disables every button.
  void CLR_CD_FIELDS();
  // Asks every installed source about `callsign` (trimmed) and shows the best one with data.
  void CD_SRCH(const std::string& callsign);
  // Show what the engine holds of one source; nothing when that source found nothing.
  void CD_RACB_SRCH();
  void CD_BUCK_SRCH();
  void CD_QRZ_SRCH();
  // The source buttons: that source's display, then the focus to the owner's grid.
  void CD_GET_RACB_CLICK();
  void CD_GET_BUCK_CLICK();
  void CD_GET_QRZ_CLICK();
  // Hand the shown values to the owner, overwriting ("übernehmen") or completing ("ergänzen"),
  // then focus the owner and its grid. Nothing while no source is shown.
  void CD_FELDER_ALL();
  void CD_FELDER_SEL();
  void PUTOWNER(gui::Window* owner);
  // Ends the engine, tells the owner (DELCALLBOOK) and keeps the placement; never refuses.
  bool QUERYCLOSE();
  bool queryClose() override;

  gui::Window* ownerWindow() const;
  const CallbookCopy& shown() const { return copy_; }
  const std::string& callsign() const { return call_; }
  // Whether the online answer for the current callsign is still to come.
  bool onlinePending() const { return !onlineCall_.empty(); }
  CBSEARCH* engine() const { return engine_.get(); }

 private:
  struct Source;
  const Source& source(radio::CallbookSource s) const;
  bool installed(radio::CallbookSource s) const;
  bool hasData(radio::CallbookSource s) const;
  // Enables each source's button when it is installed and has data, in the signal colour.
  void markSources();
  void emptyValueFields();
  // Shows the first source in the search order with data; a pending online source stops the
  // walk, since its answer may rank first.
  void showBest();
  void showSource(radio::CallbookSource s);
  void onlineArrived();
  void reportOutage();
  void handOver(bool overwrite);
  void focusOwnerGrid() const;
  // The owner's current record number; nothing when the owner shows no table.
  std::optional<std::uint32_t> ownerRecord() const;

  std::shared_ptr<CBSEARCH> engine_;  // null after QUERYCLOSE
  gui::Handle owner_ = gui::kNoHandle;
  CallbookCopy copy_;
  std::string call_;
  std::string onlineCall_;  // the callsign whose online answer is awaited; "" when none
  bool shown_ = false;      // the current search has shown a source
  bool late_ = false;       // a source is shown after CD_SRCH returned
  std::optional<std::uint32_t> searchedRecord_;  // the owner's record when CD_SRCH was asked
  bool closed_ = false;
};

// Registers CALLBOOKCD_VO and CALLBOOKCD by name. Called once at start.
void registerCallbookWindow();

}  // namespace lookups
