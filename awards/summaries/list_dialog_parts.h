// What the three list dialogs (DXCC matrix, DOK/OK matrix, DL top list) share: the band list,
// the log's first and last dates, the home QTH choice, the date and text fields, and writing the
// list file with its status line. GUI thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "awards/summaries/list_layouts.h"
#include "awards/summaries/matrix_list.h"
#include "platform/xbase/date.h"

namespace gui {
class Window;
}

namespace awards::summaries {

// Fills VELSTATSELBANDBOX with the band table's bands, first "ALL" (9999999) when `withAll`,
// selects the first item and returns the items in list order.
std::vector<ListBand> fillBandList(ListDialogLayout& d, bool withAll);
// Ticks DIPLALLQTH, disables the home QTH number, and shows the log's first and last dates in the
// date labels and fields.
void startChoices(ListDialogLayout& d);
// After a click on DIPLALLQTH: ticked disables the number, unticked enables and focuses it.
void followAllQth(ListDialogLayout& d, gui::Window& button);
// The home QTH number typed, without surrounding blanks; none while "all" is ticked.
std::optional<std::string> homeQthChoice(const ListDialogLayout& d);
bool isTicked(const ListDialogLayout& d, std::string_view name);
// The text of an edit field or combo box; empty when there is none.
std::string fieldText(const ListDialogLayout& d, std::string_view name);
// The date an edit field holds in the program's date format; the empty date for anything else.
xbase::Date fieldDate(const ListDialogLayout& d, std::string_view name);
void setStatus(ListDialogLayout& d, const std::string& text);

// The append-or-replace question for the existing list `path`, in the interface language.
struct AppendQuestion {
  std::string title, text;
};
AppendQuestion appendQuestion(const std::string& path);

// After a list file could not be written: a box names the file and the reason, and the status
// line says so.
void reportUnwritten(ListDialogLayout& d, const std::string& path, const std::string& reason);

}  // namespace awards::summaries
