// TABQSOIMPORTDBFNAMES: the dBase mapping page of the import. The available list holds the 55
// log field captions by which a mapping names the log fields; the input list one row per field
// of the input table (or of a definition file), each paired with a caption or unpaired (empty
// or blank second cell). Names only: types and lengths are not compared. GUI thread only.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/layouts/tabqsoimportdbfnames_vo.h"
#include "platform/table/create.h"

namespace gui {
class ListView;
}

namespace qsoimport {

// The 55 captions; entry k - 1 stands for log field k of the dBase import.
std::span<const std::string_view> dbfLogFieldCaptions();

// One paired input row: the input field, the log field caption as shown, and the input field's
// type letter ("C" when the input table does not have that field, or none was chosen).
struct DbfMapping {
  std::string inputField;
  std::string caption;
  std::string type;
  bool operator==(const DbfMapping&) const = default;
};

class TABQSOIMPORTDBFNAMES : public TABQSOIMPORTDBFNAMES_VO {
 public:
  // Both lists' columns, the captions listed, "Callsign" selected in the available list.
  TABQSOIMPORTDBFNAMES(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                       xbase::Value extra = {});
  xbase::Symbol className() const override;

  const std::string& GETINPUTDBFNAME() const { return inputTable_; }
  // {caption, number} per log field, in order.
  xbase::Array GETVELMARDBFFIELDS() const;
  // TRUE when the input list has no rows.
  bool INPUTFORMEMPTY() const;
  // Makes `file` the input table: its fields listed unpaired in table order; every earlier
  // pairing is gone. A table that does not open lists nothing.
  void SETDBFFILE(const std::string& file);
  // The paired rows in list order; the last row is selected afterwards.
  std::vector<DbfMapping> GETLVINPUTFIELDS();
  // Merges {input field, caption} pairs: the first row of that exact name (among the rows there
  // before) gets the caption, an unknown name is appended as a new row.
  void SETLVINPUTFIELDS(const std::vector<std::pair<std::string, std::string>>& pairs);
  // Pairs the selected input row with the selected caption (none selected: only the focus
  // moves to the available list); unpairing writes a single blank.
  void PBINCLUDE();
  void PBEXCLUDE();
  // A double click pairs (available list) or unpairs (input list).
  void doubleClicked(gui::ListView& list, int row);
  // The selected input row as {row number from 1, input field, caption}; NIL when none.
  xbase::Value GETINPUTLVI() const;
  // Writes such a row back into the input list.
  void PUTINPUTLVI(const xbase::Array& item);
  std::int64_t dispatch(const gui::Message& m) override;

 private:
  gui::ListView* list(const char* name) const;
  void focusAvailable();

  std::string inputTable_;  // the input table's file name; empty until one is chosen
  std::vector<table::FieldSpec> structure_;
  bool haveStructure_ = false;
};

void defineDbfNamesPage();

}  // namespace qsoimport
