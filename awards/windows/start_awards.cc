/*
 * Holds one table row per award with what a start window needs to list bands and modes, run the
 * evaluation and open the result window. startAward finds a row by class name, resultFileBase
 * forms the file name base from it, and the row's makeEngine and runEngine create and run the
 * engine. These two function pointers hide the concrete engine type, so they have to be taken from
 * the same row. The table is constant and lives as long as the program, hence pointers to its rows
 * and the spans in them stay valid.
 */
#include "awards/windows/start_awards.h"

#include <algorithm>
#include <cstdio>

#include "awards/dxcc_evaluation.h"
#include "awards/iota_evaluation.h"
#include "awards/template_evaluation.h"
#include "awards/wae_evaluation.h"
#include "platform/xbase/symbol.h"

namespace awards {

namespace {

// Items count from 1 in this order, and the row in kAwards refers to them by number: items 3 and
// 4, its multi-band range, are 5-Band and 9-Band. An item inserted before them shifts that range.
constexpr SpecialBand kDxccBands[] = {
    {"MixedAll", 0}, {"Mixed5Bnd", -1}, {"5-Band", -5}, {"9-Band", -9}};
// Here the multi-band item is number 2, whatever its code: -9 in this list, -5 in the next two.
constexpr SpecialBand kIotaBands[] = {{"Mixed", 0}, {"M-Band", -9}};
constexpr SpecialBand kWazBands[] = {{"Mixed", 0}, {"M-Band", -5}};
constexpr SpecialBand kFiveBands[] = {{"Mixed", 0}, {"5-Band", -5}};
// The single item is also the multi-band one, since the WAE row sets both ends of the range to 1
// and adds no band table items.
constexpr SpecialBand kWaeBands[] = {{"Mixed", 0}};

constexpr std::string_view kDxccModes[] = {"Mixed", "Phonie", "CW", "RTTY", "SAT"};
// Matches kDxccModes position by position, so both lists must change together: the entry listed as
// Phonie is handed on as Phone.
constexpr std::string_view kDxccNames[] = {"Mixed", "Phone", "CW", "RTTY", "Satellit"};
constexpr std::string_view kIotaModes[] = {"Mixed", "Phonie", "CW", "RTTY"};
constexpr std::string_view kIotaNames[] = {"Mixed", "Phone", "CW", "RTTY"};
// This list and the three after it have no separate name list, so their texts are also the names
// handed on.
constexpr std::string_view kWazModes[] = {"Mixed", "SSB", "CW", "RTTY", "SSTV", "Digital"};
constexpr std::string_view kWasModes[] = {"Mixed", "SSB", "CW", "RTTY", "SSTV"};
constexpr std::string_view kWacModes[] = {"Mixed", "Phonie", "CW", "RTTY", "SSTV", "SAT"};
// Mixed stands last here and not first as in the other lists, so a mode item number cannot be
// carried over from another award.
constexpr std::string_view kWaeModes[] = {"Phonie", "CW", "RTTY", "Mixed"};

// One window per multi-band item, in item order: item 3 opens DXCCDIPLOM5 and item 4 opens
// DXCCDIPLOM9.
constexpr std::string_view kDxccWindows[] = {"DXCCDIPLOM5", "DXCCDIPLOM9"};
constexpr std::string_view kIotaWindows[] = {"IOTADIPLOM9"};
constexpr std::string_view kWazWindows[] = {"WAZDIPLOM5"};
constexpr std::string_view kWasWindows[] = {"WASDIPLOM5"};
constexpr std::string_view kWacWindows[] = {"WACDIPLOM5"};
constexpr std::string_view kWaeWindows[] = {"WAEDIPLOM"};

// Wraps the engine constructors in one common function type, as a constructor has no address that
// makeEngine could store.
template <typename E>
std::unique_ptr<AwardEvaluation> make(gui::Window* owner) {
  return std::make_unique<E>(owner);
}

// The engine methods with the six parameters (WAE: five, no mode item).
template <typename E,
          bool (E::*Evaluate)(int, int, std::string_view, bool, std::string_view, std::string_view)>
bool run(AwardEvaluation& engine, const StartRun& r) {
  // The cast is not checked at run time: engine must really be an E, which holds when it comes
  // from makeEngine of the same row. The three strings go over as views into r, so they are valid
  // only as long as r is.
  return (static_cast<E&>(engine).*Evaluate)(r.bandItem, r.modeItem, r.modeName, r.lotw, r.runKind,
                                             r.base);
}
// WAE needs its own function because EVALUATEWAE takes one argument fewer, which the member
// pointer type of run does not accept; r.modeItem is left out.
bool runWae(AwardEvaluation& engine, const StartRun& r) {
  return static_cast<WaeEvaluation&>(engine).EVALUATEWAE(r.bandItem, r.modeName, r.lotw, r.runKind,
                                                         r.base);
}

// multiWindows must hold lastMultiItem - firstMultiItem + 1 entries: two for DXCC, one for the
// other awards. The initializers have to follow the declaration order of StartAward, and a field
// left out takes its default. WAE leaves out singleFile, singleWindow and topList, in keeping with
// its one item lying in the multi-band range.
const StartAward kAwards[] = {
    {.className = "DXCCDIPLOMPRO",
     .award = Award::kDxcc,
     .captionText = 2095,
     .menuCommand = "_DXCC_DIPLOM",
     .specials = kDxccBands,
     .bandTableItems = true,
     .firstMultiItem = 3,
     .lastMultiItem = 4,
     .item16Rule = false,
     .modeTexts = kDxccModes,
     .modeNames = kDxccNames,
     .prefix = "DXCC",
     .global = "GCDXCCFNAME",
     .multiFile = "DXCCMBND.DBF",
     .singleFile = "DXCC_DPL.DBF",
     .multiWindows = kDxccWindows,
     .singleWindow = "DXCCDIPLOM",
     .resultCaption = 2090,
     .deletedCounts = true,
     .topList = "DXCCTOPLIST",
     .adifInAllBand = true,
     .engineName = "EVALUATEDXCC",
     .makeEngine = make<DxccEvaluation>,
     .runEngine = run<DxccEvaluation, &DxccEvaluation::EVALUATEDXCC>},
    {.className = "IOTADIPLOMPRO",
     .award = Award::kIota,
     .captionText = 2100,
     .menuCommand = "_IOTA_DIPLOM",
     .specials = kIotaBands,
     .bandTableItems = true,
     .firstMultiItem = 2,
     .lastMultiItem = 2,
     .item16Rule = false,
     .modeTexts = kIotaModes,
     .modeNames = kIotaNames,
     .prefix = "IOTA",
     .global = "GCIOTAFNAME",
     .multiFile = "IOTAMBND.DBF",
     .singleFile = "IOTA_DPL.DBF",
     .multiWindows = kIotaWindows,
     .singleWindow = "IOTADIPLOM",
     .resultCaption = 2096,
     .deletedCounts = false,
     .topList = "IOTATOPLIST",
     .adifInAllBand = true,
     .engineName = "EVALUATEIOTA",
     .makeEngine = make<IotaEvaluation>,
     .runEngine = run<IotaEvaluation, &IotaEvaluation::EVALUATEIOTA>},
    {.className = "WAZDIPLOMPRO",
     .award = Award::kWaz,
     .captionText = 2112,
     .menuCommand = "_WAZ_DIPLOM",
     .specials = kWazBands,
     .bandTableItems = true,
     .firstMultiItem = 2,
     .lastMultiItem = 2,
     .item16Rule = true,
     .modeTexts = kWazModes,
     .prefix = "WAZ",
     .global = "GCWAZFNAME",
     .multiFile = "WAZMBND.DBF",
     .singleFile = "WAZ_DPL.DBF",
     .multiWindows = kWazWindows,
     .singleWindow = "WAZDIPLOM",
     .resultCaption = 2103,
     .deletedCounts = false,
     .topList = "WAZTOPLIST",
     .adifInAllBand = true,
     .engineName = "EVALUATEWAZ",
     .makeEngine = make<WazEvaluation>,
     .runEngine = run<WazEvaluation, &WazEvaluation::EVALUATEWAZ>},
    {.className = "WASDIPLOMPRO",
     .award = Award::kWas,
     .captionText = 2117,
     .menuCommand = "_WAS_DIPLOM",
     .specials = kFiveBands,
     .bandTableItems = true,
     .firstMultiItem = 2,
     .lastMultiItem = 2,
     .item16Rule = true,
     .modeTexts = kWasModes,
     .prefix = "WAS",
     .global = "GCWASFNAME",
     .multiFile = "WASMBND.DBF",
     .singleFile = "WAS_DPL.DBF",
     .multiWindows = kWasWindows,
     .singleWindow = "WASDIPLOM",
     .resultCaption = 2113,
     .deletedCounts = false,
     .topList = "WASTOPLIST",
     .adifInAllBand = true,
     .engineName = "EVALUATEWAS",
     .makeEngine = make<WasEvaluation>,
     .runEngine = run<WasEvaluation, &WasEvaluation::EVALUATEWAS>},
    {.className = "WACDIPLOMPRO",
     .award = Award::kWac,
     .captionText = 2130,
     .menuCommand = "_WAC_DIPLOM",
     .specials = kFiveBands,
     .bandTableItems = true,
     .firstMultiItem = 2,
     .lastMultiItem = 2,
     .item16Rule = true,
     .modeTexts = kWacModes,
     .prefix = "WAC",
     .global = "GCWACFNAME",
     .multiFile = "WACMBND.DBF",
     .singleFile = "WAC_DPL.DBF",
     .multiWindows = kWacWindows,
     .singleWindow = "WACDIPLOM",
     .resultCaption = 2126,
     .deletedCounts = false,
     .topList = "WACTOPLIST",
     .adifInAllBand = false,
     .engineName = "EVALUATEWAC",
     .makeEngine = make<WacEvaluation>,
     .runEngine = run<WacEvaluation, &WacEvaluation::EVALUATEWAC>},
    {.className = "WAEDIPLOMPRO",
     .award = Award::kWae,
     .captionText = 2123,
     .menuCommand = "_WAE_DIPLOM",
     .specials = kWaeBands,
     .bandTableItems = false,
     .firstMultiItem = 1,
     .lastMultiItem = 1,
     .item16Rule = false,
     .modeTexts = kWaeModes,
     .prefix = "WAE-11",
     .global = "GCWAEFNAME",
     .multiFile = "WAEMBND.DBF",
     .multiWindows = kWaeWindows,
     .resultCaption = 2119,
     .deletedCounts = true,
     .adifInAllBand = false,
     .engineName = "EVALUATEWAE",
     .makeEngine = make<WaeEvaluation>,
     .runEngine = runWae},
};

}  // namespace

std::span<const StartAward> startAwards() {
  return kAwards;
}

// Compares as symbols, so the match follows the equality of xbase::Symbol and not a comparison of
// the two texts. An unknown class gives a null pointer; a found row belongs to the table and must
// not be deleted.
const StartAward* startAward(std::string_view className) {
  for (const StartAward& a : kAwards)
    if (xbase::Symbol(a.className) == xbase::Symbol(className)) return &a;
  return nullptr;
}

std::string resultFileBase(const StartAward& award, int bandCode, std::string_view modeName) {
  std::string base(award.prefix);
  // The flag that lists the band table's bands also adds the code, so WAE gets none: Mixed gives
  // WAE-11M.
  if (award.bandTableItems) {
    char code[16];
    // Width 3 puts one blank before 20 or -9, while 160 fills it. Sixteen characters hold any
    // 32-bit int with its sign and terminator.
    std::snprintf(code, sizeof code, "%3d", bandCode);
    base += code;
  }
  // front() on an empty string is undefined, so without a mode name the base ends after the band
  // code.
  if (!modeName.empty()) base += modeName.front();
  // Turns the padding into underscores: DXCC with 20 and Phone goes from "DXCC 20P" to DXCC_20P,
  // whereas band 160 leaves no blank and gives DXCC160P.
  std::replace(base.begin(), base.end(), ' ', '_');
  return base;
}

}  // namespace awards
