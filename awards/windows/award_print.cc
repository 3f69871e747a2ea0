/*
 * Prints an award's result table as a list through the report layer. A table of print data, looked
 * up by the window's class name, drives DIPL_PRINT: it may first ask which rows to keep, turns the
 * answer into a filter expression with printFilter, lets the operator pick a report file, and then
 * gives the report its filter, title and counters before the preview opens. The answer travels in
 * state_.printSelection, which is read as soon as the dialog's show returns.
 */
#include "awards/windows/award_print.h"

#include <algorithm>
#include <iterator>

#include "awards/windows/award_dialogs.h"
#include "awards/windows/award_window.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/report/rp_report.h"
#include "platform/table/table_settings.h"
#include "platform/xbase/object_model.h"
#include "settings/settings.h"

namespace awards {

namespace {

// The two flags that end a row are asks and deleted, in that order. WACDIPLOM5 and WAEDIPLOM do
// not ask, so their reports run without a filter. The deleted flag is set on the three DXCC rows
// and on WAE.
constexpr AwardPrint kPrints[] = {
    {"DXCCDIPLOM", "DXCC_DPL", "/dxccAll*.rpt", "DXCC", true, true},
    {"IOTADIPLOM", "IOTA_DPL", "/iotaAll*.rpt", "IOTA", true, false},
    {"WAZDIPLOM", "WAZ_DPL", "/wazAll*.rpt", "WAZ", true, false},
    {"WASDIPLOM", "WAS_DPL", "/wasAll*.rpt", "WAS", true, false},
    {"WACDIPLOM", "WAC_DPL", "/wacAll*.rpt", "WAC", true, false},
    {"DXCCDIPLOM5", "DXCC5BND", "/dxcc5B*.rpt", "DXCC", true, true},
    {"DXCCDIPLOM9", "DXCC9BND", "/dxcc9B*.rpt", "DXCC", true, true},
    {"IOTADIPLOM9", "IOTAMBND", "/iota9B*.rpt", "IOTA", true, false},
    {"WAZDIPLOM5", "WAZMBND", "/waz5B*.rpt", "WAZ", true, false},
    {"WASDIPLOM5", "WASMBND", "/was5B*.rpt", "WAS", true, false},
    {"WACDIPLOM5", "WACMBND", "/wac5B*.rpt", "WAC", false, false},
    {"WAEDIPLOM", "WAEMBND", "/WAE*.rpt", "WAE", false, true},
    {"DLDDIPLOM", "DLD_DPL", "/DLD*.rpt", "DOK", true, false},
};

// The count labels in the order the report gets them, and the variable each fills: prefix,
// award, suffix. The deleted ones only where deleted entities are counted.
struct CountVariable {
  // Names the control whose caption counter() reads, so the report shows the same figure as the
  // window.
  const char* label;
  // With award DXCC, "conf" and "del" make confDXCCdel; with DOK, "all" and an empty suffix make
  // allDOK.
  const char* prefix;
  const char* suffix;
  bool deletedOnly;
};
constexpr CountVariable kCounts[] = {
    {"DIPLALLCOUNT", "all", "", false},        {"DIPLDELCOUNT", "del", "", true},
    {"DIPLCFMDACTCOUNT", "conf", "", false},   {"DIPLCFMDDELCOUNT", "conf", "del", true},
    {"DIPLWRKDACTCOUNT", "wrkd", "", false},   {"DIPLWRKDDELCOUNT", "wrkd", "del", true},
    {"DIPLWRKDMISSEDCOUNT", "miss", "", false}};

}  // namespace

// Compares the whole name, case included. The result points into the constant table, so the caller
// may keep it and must not free it.
const AwardPrint* awardPrint(std::string_view className) {
  const auto* it = std::find_if(std::begin(kPrints), std::end(kPrints),
                                [&](const AwardPrint& p) { return p.className == className; });
  return it == std::end(kPrints) ? nullptr : it;
}

// An empty string and nullopt mean different things: choice 1 returns an empty filter that still
// goes to the report, while nullopt makes DIPL_PRINT stop. In a matrix window choice 3 gives
// STATUSMB = 'C' .or. STATUSMB = 'W'.
std::optional<std::string> printFilter(const AwardMember& member, const AwardPrint& print,
                                       std::uint32_t selection, bool german) {
  if (selection < 1 || selection > 6 || (selection == 6 && !print.deleted)) return std::nullopt;
  if (selection == 1) return std::string();
  std::string field, confirmed, worked, missing;
  if (member.multiBand()) {
    field = "STATUSMB";
    confirmed = "C";
    worked = "W";
    missing = "\xA0";
  } else {
    field = "DSTATUS";
    confirmed = german ? "be" : " c";
    worked = german ? "ge" : " w";
    // The hex escape ends before the n because n is not a hex digit; a letter from a to f in its
    // place would be read as part of the number.
    missing = german ? "ke" : "\xA0n";
  }
  const std::string head = field + " = '";
  switch (selection) {
    case 2:
      return head + confirmed + "'";
    case 3:
      return head + confirmed + "' .or. " + head + worked + "'";
    case 4:
      return head + worked + "'";
    case 5:
      return head + missing + "'";
    default:
      return head + missing + "' .and. DEL_CTRY=0";
  }
}

void AWARDDIPLOM::DIPL_PRINT() {
  const AwardPrint* print = awardPrint(member_.className);
  table::DbServer* s = server();
  if (!print || !s) return;
  std::optional<std::string> filter;
  if (print->asks) {
    // Zero lies outside 1 to 6, so if no choice is stored printFilter returns nullopt and the
    // print ends with the focus back in the grid.
    state_.printSelection = 0;
    auto dialog = gui::create<SELQSOTOPRINT>(this);
    if (print->deleted) dialog->SETDXCCMODE();
    dialog->show(gui::SW_SHOWNORMAL);
    filter = printFilter(member_, *print, state_.printSelection,
                         settings::definitions().DEF_LANGUAGE == 1);
    if (!filter) {
      focusGrid();
      return;
    }
  }
  gui::FileDialog files(this, false, lang::textOr(1902, "Select report file"));
  // The parts are joined as they stand, so the program folder must end in a separator; the pattern
  // brings its own, as in LST_FORM/wazAll*.rpt.
  files.fileName = os::programFolder() + "LST_FORM" + std::string(print->pattern);
  if (files.show() && !files.fileName.empty()) {
    report::RpReport r(this, files.fileName, os::programFolder(),
                       {report::SourceRow(std::string(print->source), {}, {}, {}, {}, s)});
    if (!r.IsValid()) {
      gui::messageBox(this, lang::textOr(1906, "Report cannot be opened!"), "Report Pro",
                      gui::MB_OK | gui::MB_ICONINFORMATION);
    } else {
      r.Connect2Source();
      if (filter) r.FilterExpression(*filter);
      r.SetVariableValue("cTitle", xbase::Value(caption()));
      // Rows marked deletedOnly are passed over for an award without deleted entities: WAZ sets
      // four variables, DXCC seven.
      for (const CountVariable& c : kCounts)
        if (print->deleted || !c.deletedOnly)
          r.SetVariableValue(c.prefix + std::string(print->award) + c.suffix,
                             xbase::Value(counter(c.label)));
      // The DLD print job has a title text of its own.
      const std::string title = member_.className == "DLDDIPLOM"
                                    ? lang::text(1903)
                                    : "Velmar " + std::string(print->award) + " Award";
      r.PrintPreview(title, "VELPRINT.PRN", lang::textOr(1904, "Print preview"),
                     lang::textOr(1905, "Preparing pages..."), true);
      r.Close();
    }
  }
  // Reached after a preview, after a cancelled file dialog and after a report that would not open;
  // only the early returns above skip it.
  table::tableSettings().defaultFolder = os::programFolder();
  focusGrid();
}

}  // namespace awards
