// Find and replace in the current grid column of a window's table server, as the find window
// asks for it: the walks to the first, next and previous match, one replacement and the replace-
// all run with its question and progress bar. Shared by the log editor and the search result
// editor; each says through hooks what happens around a change of a record. GUI thread only.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "log/edit_common/log_find.h"

namespace framework {
class BRWBBROWSER;
}
namespace gui {
class Window;
}
namespace table {
class DbServer;
}

namespace logbook {

struct ColumnFindTarget {
  gui::Window* window = nullptr;  // asks and reports; gets the focus back
  table::DbServer* server = nullptr;
  framework::BRWBBROWSER* grid = nullptr;
  std::string title;                 // of the boxes
  std::vector<std::string> refused;  // columns that take no replacement (the find window says so)
  // Around the change of the current record: before (false skips the record) and after it,
  // with the changed field and whether the change is one of a replace-all run.
  std::function<bool()> beforeChange = [] { return true; };
  std::function<void(const std::string& field, bool bulk)> afterChange = [](const std::string&,
                                                                            bool) {};
  // After the last change of a replace-all run.
  std::function<void()> afterBulk = [] {};
};

class ColumnFind {
 public:
  explicit ColumnFind(ColumnFindTarget target) : t_(std::move(target)) {}

  // Steps through the current order by `step` from the first record ("F"), the next one ("N")
  // or the current one (else) to the first match; stays where it was when none.
  bool walk(const FindRequest& request, int step, const std::string& start);
  // Replaces in the current record when it matches. False for a refused column.
  bool replaceOne(const FindRequest& request, const std::string& with);
  // Asks with the count of matches, then replaces in each. False for a refused column.
  bool replaceAll(const FindRequest& request, const std::string& with);

 private:
  struct Column {
    std::string field;
    char type = 0;
    int width = 0, decimals = 0;
  };
  Column column() const;
  bool refused(const Column& c) const;
  // False, after telling the operator, when `with` is a number wider than the numeric column or,
  // replacing the whole value, a text longer than the character column.
  bool fits(const Column& c, const FindRequest& request, const std::string& with) const;
  // The message for a value longer than the character column `c`.
  std::string tooLongText(const Column& c) const;
  // False, after telling the operator which, when `with` holds a character the log cannot hold
  // (it would be stored as "?").
  bool storable(const std::string& with) const;
  enum class Outcome { kWritten, kNoMatch, kNoValue, kTooLong, kRefused };
  // Writes the replacement into the current record under its lock; FREQ is stored with the
  // point and BAND follows it. A result the field cannot hold whole is not written.
  Outcome replaceCurrent(const Column& column, const FindRequest& request, const std::string& with,
                         bool commitNow);
  // After a walk: the grid on `record` (0: its first record), refreshed, with the focus.
  void showAfterWalk(std::uint32_t record);

  ColumnFindTarget t_;
};

}  // namespace logbook
