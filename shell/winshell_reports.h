// What the shell hands the report designer and the logbook print: the tables each family of
// report forms may draw on, the aliases that bind the tables of a stored form, and the choice
// of a form file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/report/source.h"
#include "platform/report/wizard_forms.h"
#include "platform/xbase/class_registry.h"
#include "shell/winshell.h"

namespace gui {
class Window;
}

namespace report {
class RpReport;
}

namespace shell {

enum class ReportFamily : int { kLogbook, kList, kQsl };
enum class ReportOperation { kModify, kNewReport, kStandardWizard, kNewLabel, kLabelWizard };

// A table offered to the designer: a bare file name (found in the program folder), what the
// designer shows, the driver and whether the source is a query (never).
struct DataFileEntry {
  std::string file;
  std::string description;
  std::string driver = "DBFCDX";
  bool query = false;

  bool operator==(const DataFileEntry&) const = default;
};

// The family's tables for `operation`, in the order the designer offers them.
std::vector<DataFileEntry> dataFileList(ReportFamily family, ReportOperation operation);
// The family's alias table for editing a stored form; paths are `programFolder` + file.
std::vector<report::SourceRow> aliasTable(ReportFamily family, const std::string& programFolder);
// "LOG_FORM", "LST_FORM" or "QSL_FORM".
std::string_view formFolder(ReportFamily family);

// The open-file dialog, owned by `owner`, on the ".rpt" files of `folder` (a form folder of the
// program folder); the chosen file with its folder, "" when the user cancelled.
std::string chooseReportForm(gui::Window* owner, std::string_view folder);

// The own station's variables a form defines: "myDOK", "myCALL" (set as "myCall"), "myQTH"
// (trimmed) and "myLocator", from the settings.
void setOwnStationVariables(report::RpReport& report);

// Bare table names resolve in the program folder again, whatever a dialog or the kit did.
void resetDefaultFolder();

// Adds the print, report-form and DXCC-list members of WINSHELL to its class definition.
void definePrintMembers(xbase::ClassDef<WINSHELL>& shellClass);

}  // namespace shell
