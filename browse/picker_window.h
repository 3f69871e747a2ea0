// PICKERWINDOW: the small grid windows from which the operator picks one record of a side table
// for the window that opened them (the caller): a double click, F12 or Enter on a row hands the
// row to pick(). The caller is kept as a checked reference and reached only by method name, and
// only when it has the method, so any window may open a picker. Closing the picker tells the
// caller through its clear method and closes the table. GUI thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/grid/brwbbrowser.h"
#include "framework/windows/dtawindow.h"
#include "platform/table/orders.h"

namespace table {
class DbServer;
}

namespace browse {

// The text of field `name` of `record` (of a filter's condition); "" for another type or field.
std::string recordText(const xbase::RecordBinding& record, std::string_view name);

class PICKERWINDOW : public framework::DTAWINDOW {
 public:
  struct Column {
    std::string caption;
    std::string field;
    int width = 0;  // pixels; 0: the grid's own
  };

  // `table` is opened by the subclass and owned here; `gridName` names the layout's grid;
  // `clearMethod` is the caller's method that makes it forget this picker.
  PICKERWINDOW(gui::Window* owner, const gui::LayoutSpec& layout,
               std::unique_ptr<table::DbServer> table, std::string_view gridName,
               std::string_view clearMethod);
  ~PICKERWINDOW() override;

  framework::BRWBBROWSER* grid() const { return grid_; }
  table::DbServer* table() const { return table_.get(); }
  gui::Window* caller() const;
  void SETCALLINPUT(const xbase::Value& caller) { caller_ = caller; }

  // Grid colours from the section `section` of the configuration's grid layout file, the given
  // read-only columns, the stored grid font and the keys F12 and Enter.
  void buildGrid(std::string_view section, const std::vector<Column>& columns);
  // Grid font := the named global FONTBBROWSER when it holds a font.
  void SETBBFONT();
  // Rebuilds the order `tag` of the bag `bag` (program folder) over the records `keep` accepts,
  // keyed by the field `keyField`; `forText` is what the bag stores as the order's condition.
  // The table's other index files are closed first. The grid goes to the first record.
  bool filterBy(std::string_view bag, std::string_view tag, std::string_view keyField,
                std::string forText, table::RecordPredicate keep);
  // Record order, every record; the order files closed.
  bool showAll();

  // Calls pick() with the current record.
  void CELLDOUBLECLICK(const xbase::Value& event);
  void ONPF12ORENTER();
  bool queryClose() override;
  // The grid, a child, ends with the window: it lets go of the table first, and grid() is null
  // from then on.
  void destroy() override;

 protected:
  // The chosen record is current in table().
  virtual void pick() = 0;
  // Calls the caller's `method` with `args` when it has that method.
  void tellCaller(std::string_view method, std::vector<xbase::Value> args = {}) const;
  // Gives the caller the input focus; a control of the caller that holds it keeps it.
  void focusCaller() const;

 private:
  // Detaches the grid and closes the table.
  void letGo();

  std::unique_ptr<table::DbServer> table_;
  framework::BRWBBROWSER* grid_ = nullptr;  // the layout's, null once the window is destroyed
  xbase::Value caller_;                     // checked reference
  std::string clearMethod_;
};

}  // namespace browse
