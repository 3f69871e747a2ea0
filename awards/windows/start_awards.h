// The six award start windows as data: what each award's start window lists, which engine it
// runs, which result window it opens and what it hands over. The start window reads its row here.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "awards/award_evaluation.h"
#include "exchange/award_modes.h"

namespace gui {
class Window;
}

namespace awards {

// A special item in front of the band table's bands.
struct SpecialBand {
  std::string_view text;
  int code;
};

// The parameters of a run as "&Start" builds them.
struct StartRun {
  int bandItem;  // from 1
  int modeItem;  // from 1; 0 when none was chosen
  std::string modeName = {};
  bool lotw;
  std::string runKind = {};  // "New" or "Saved"
  std::string base = {};     // result file name base, no extension
};

struct StartAward {
  std::string_view className;    // DXCCDIPLOMPRO
  Award award;                   // also the mode editor's award type
  int captionText;               // start window caption
  std::string_view menuCommand;  // the shell's command: _DXCC_DIPLOM
  std::span<const SpecialBand> specials;
  bool bandTableItems;  // the band table's bands follow the special items (not WAE)
  // Band items from 1: the first and last multi-band item (0: none; WAE: every run).
  int firstMultiItem, lastMultiItem;
  bool item16Rule;  // the sixteenth band item runs without a mode
  std::span<const std::string_view> modeTexts;
  std::span<const std::string_view> modeNames = {};  // handed on; empty: the list texts
  std::string_view prefix;                           // "DXCC"; WAE "WAE-11", no band code
  std::string_view global;                           // GCDXCCFNAME
  std::string_view multiFile, singleFile = {};       // the result tables of a "New" run
  // The result windows: for the multi-band items in item order, and for the others.
  std::span<const std::string_view> multiWindows;
  std::string_view singleWindow = {};
  int resultCaption;
  bool deletedCounts;             // hands the seven counts, not four
  std::string_view topList = {};  // enabled in a multi-band window, grey in the all-band one
  bool adifInAllBand;             // DIPLADIF enabled in the all-band window
  std::string_view engineName;    // EVALUATEDXCC
  std::unique_ptr<AwardEvaluation> (*makeEngine)(gui::Window* owner);
  bool (*runEngine)(AwardEvaluation& engine, const StartRun& run);
};

std::span<const StartAward> startAwards();
const StartAward* startAward(std::string_view className);

// The result file name base: prefix, band code right-aligned in three, first letter of the
// mode name, blanks as "_" (DXCC_20M, DXCC_-9P); WAE: "WAE-11" and the letter.
std::string resultFileBase(const StartAward& award, int bandCode, std::string_view modeName);

}  // namespace awards
