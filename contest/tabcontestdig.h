// TABCONTESTDIG: the DIG QSO party page of the contest evaluation window. Start opens the
// accepted contest log as dig_log and writes the log of the chosen section: PRT_DIGLOGKW for the
// short-wave sections (1 phone, 2 CW), PRT_DIGLOGUKW for the VHF sections (1 and 2 on 2 m, 3 and
// 4 on 70 cm). The contest locator the logs print is the last one the locator field's check
// accepted. GUI thread only.
#pragma once

#include <string>

#include "contest/dig_texts.h"
#include "contest/layouts/tabcontestdig_vo.h"
#include "platform/xbase/value.h"

namespace contest {

class ContestLog;

class TABCONTESTDIG : public TABCONTESTDIG_VO {
 public:
  // Shortwave phone chosen; locator, DIG number and certificate box empty.
  TABCONTESTDIG(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                xbase::Value extra = {});
  xbase::Symbol className() const override;

  // Without an accepted log it says so and sends the focus to the log field; a log that cannot be
  // opened is told.
  void DIGCONTESTSTARTPB();
  // REQUIRES (all three): during Start, with the contest log open; otherwise they do nothing.
  // A log without records is told and writes no file; a declined overwrite writes nothing.
  void PRT_DIGLOGKW(int section);
  void PRT_DIGLOGUKW(int section);
  // Writes the worked entities per band of the contest log into the open file `handle`.
  void PRT_DXCA(int handle);
  // Writes the DIG number pages of `numbers` (texts, already sorted) into the open file `handle`.
  void PRT_DIG(const xbase::Array& numbers, int handle);
  // Writes one DIG number page from `grid` (up to 50 rows of up to eight texts); the page number
  // is not printed.
  void PRINTDIG(const xbase::Array& grid, int page, int handle);
  void FOCUS2LOCATOR();

  // Leaving the locator field checks it: a locator LOC_CHK accepts (an empty one too) becomes
  // the contest locator; any other is told by LOC_CHK and the focus goes back to the field.
  void editFocusChange(gui::Window& edit, bool gained) override;
  // The locator typed checked and kept for the logs; false (the focus back in it) when refused.
  bool takeLocator();

  // The chosen section, 1 to 6.
  int section() const;
  // The values of the last Start.
  const std::string& logFile() const { return logFile_; }
  const std::string& call() const { return call_; }
  const std::string& contestLocator() const { return locator_; }

 private:
  // The summary's sender data as the window and the page show them now.
  DigSender sender();
  using SectionText = std::string (*)(const DigSender&, const DigSection&,
                                      const std::vector<FdQso>&);
  void writeSectionLog(const DigSection* section, SectionText text);

  std::string logFile_;
  std::string call_;
  std::string locator_;
  ContestLog* log_ = nullptr;  // open during Start only
};

}  // namespace contest
