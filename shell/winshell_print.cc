#include <optional>
#include <string>

#include "data/dxcc_list_file.h"
#include "framework/window_helpers.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/report/rp_report.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/date.h"
#include "platform/xbase/object_model.h"
#include "settings/settings.h"
#include "settings/settings_paths_fonts.h"
#include "shell/winshell.h"
#include "shell/winshell_reports.h"

namespace shell {

namespace {

using xbase::Symbol;

bool isTrue(const xbase::Value& v) {
  return v.isLogic() && v.asLogic();
}
using xbase::Value;

// A date field's text: the eight characters of the date, eight blanks when the field holds no
// date at all, nothing when it holds something that is no date.
std::optional<std::string> filterDate(const Value& text) {
  const std::string typed = text.isString() ? text.asString() : std::string();
  if (typed.find_first_not_of(" ./-") == std::string::npos) return std::string(8, ' ');
  const xbase::Date date = xbase::CTOD(typed);
  if (date.empty()) return std::nullopt;
  return xbase::DTOS(date);
}

}  // namespace

void WINSHELL::_LOG_DRUCK() {
  static const Symbol dialogClass("LOGPRINTDATE");
  if (!xbase::isClassName(dialogClass)) {
    shell::showNotImplemented(this, "_LOG_DRUCK");
    return;
  }
  // 1 print (else preview), 2 started, 3 and 4 the typed dates.
  const xbase::Array values{false, false, std::string(10, ' '), std::string(10, ' ')};
  Value made = xbase::createInstance(dialogClass, {value()});
  auto* dialog = made.objectAs<gui::Window>();
  if (!dialog) {
    resetDefaultFolder();
    return;
  }
  xbase::send(*dialog, Symbol("PUTWERTE"), {Value(values)});
  framework::CENTERWINDOW(dialog);
  dialog->show(gui::SW_SHOWNORMAL);
  if (!isTrue(values.at(2))) {
    resetDefaultFolder();
    return;
  }
  // A date that cannot be read would make the range open or empty without a word.
  const auto from = filterDate(values.at(3));
  const auto to = filterDate(values.at(4));
  if (!from || !to) {
    const std::string typed = (!from ? values.at(3) : values.at(4)).asString();
    gui::messageBox(
        this,
        lang::pick("\"" + typed + "\" ist kein gültiges Datum; es wird nichts gedruckt.",
                   "\"" + typed + "\" is not a valid date; nothing is printed."),
        lang::pick("Datum", "Date"), gui::MB_OK | gui::MB_ICONEXCLAMATION);
    resetDefaultFolder();
    return;
  }
  const std::string file = chooseReportForm(this, "LOG_FORM");
  if (!file.empty()) {
    const std::vector<report::SourceRow> sources = {
        {"Vel_Srch", settings::logName()},
        {"Home_QTH", os::programFolder() + "home_qth.dbf", "", "", "DBFCDX"}};
    report::RpReport report(this, file, settings::logFolder(), sources);
    if (!report.IsValid()) {
      gui::messageBox(this, "Report cannot be opened!", "Report Pro",
                      gui::MB_OK | gui::MB_ICONINFORMATION);
    } else {
      report.Connect2Source();
      setOwnStationVariables(report);
      report.FilterExpression("DToS(datum) >= '" + *from + "'" + " .and. DToS(datum) <= " + "'" +
                              *to + "'");
      if (isTrue(values.at(1)))
        report.Print("VELMAR Report", "VELPRINT.PRN", "VELMAR Logbook", "Printing in progress..");
      else
        report.PrintPreview("VELMAR Report", "VELPRINT.PRN", "VELMAR Logbook - " + file,
                            "Printing in progress..", true);
      report.FilterExpression("");
    }
    report.Close();
  }
  resetDefaultFolder();
}

void setOwnStationVariables(report::RpReport& report) {
  struct Variable {
    std::string_view askedAs;
    std::string_view setAs;
    std::string settings::VEL_DEFINITIONS::*value;
    bool trimmed;
  };
  static constexpr Variable kVariables[] = {
      {"myDOK", "myDOK", &settings::VEL_DEFINITIONS::DEF_DOK, false},
      {"myCALL", "myCall", &settings::VEL_DEFINITIONS::DEF_CALL, false},
      {"myQTH", "myQTH", &settings::VEL_DEFINITIONS::DEF_QTH, true},
      {"myLocator", "myLocator", &settings::VEL_DEFINITIONS::DEF_LOC, false},
  };
  const auto& def = settings::definitions();
  for (const Variable& v : kVariables) {
    if (report.GetVariableValue(v.askedAs).isNil()) continue;
    std::string text = def.*v.value;
    if (v.trimmed) text.erase(text.find_last_not_of(' ') + 1);
    report.SetVariableValue(v.setAs, Value(text));
  }
}

void WINSHELL::CREATEDXCCFILE() {
  data::CREATEDXCCFILE(os::programFolder());
}

}  // namespace shell
