// The country table's rebuild when its editor closes: lan.dbf rewritten with the records of each
// REF_LA together, ascending, and within one REF_LA those with a special-prefix code (WPR) in
// ascending WPR order before those without one; then its index rebuilt. Readers of the order
// "la" meet equal keys in record order, so this fixes which record of a country they see first.
// Only the order of the records changes: their bytes, the code page and the header stay the
// table's own, whatever program wrote it.
#pragma once

#include <filesystem>

namespace gui {
class Window;
}

namespace reference {

enum class RebuildResult {
  kDone,
  kBusy,    // the table could not be had exclusively: nothing was changed
  kFailed,  // a step failed: lan.dbf and its index are as they were
};

// Rebuilds lan.dbf and its index in `folder`. The sorted copy replaces lan.dbf only when it
// holds every record; a failure leaves both files as they were. No work file remains.
RebuildResult rebuildCountryTable(const std::filesystem::path& folder);

// The rebuild in the program folder; says so to the operator, over `window`, when it failed.
void rebuildCountryTableAtClose(gui::Window& window);

}  // namespace reference
