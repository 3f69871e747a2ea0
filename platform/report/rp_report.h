// RpReport: a report form run over the caller's tables, as the print commands use it:
//   RpReport r(owner, file, dataFolder, rows);
//   if (!r.IsValid()) { the caller's "Report cannot be opened!" box } else {
//     r.Connect2Source(); r.SetVariableValue(...); r.FilterExpression(...);
//     r.Print(...) or r.PrintPreview(...); }
//   r.Close();
// A form that cannot be read, a table that cannot be opened or an expression that does not
// compile makes the report invalid and writes the line and the reason to the error log. The
// report reads through cursors of its own (source.h): the caller's servers keep their record,
// order and filter.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/window.h"
#include "platform/report/form.h"
#include "platform/report/page.h"
#include "platform/report/source.h"
#include "platform/xbase/binding.h"
#include "platform/xbase/value.h"

namespace report {

class RpReport {
 public:
  // `owner` (may be null) owns the preview; `dataFolder` holds the bare table names of the
  // form and the rows.
  RpReport(gui::Window* owner, std::string reportFile, std::string dataFolder,
           std::vector<SourceRow> sources = {});
  ~RpReport();
  RpReport(const RpReport&) = delete;
  RpReport& operator=(const RpReport&) = delete;

  bool IsValid() const { return valid_; }
  // The tables were bound when the report was made; true while the report is valid.
  bool Connect2Source() { return valid_; }
  // The variable's value; NIL when the form has no such variable (names match without regard
  // to case). A defined variable is never NIL.
  xbase::Value GetVariableValue(std::string_view name) const;
  // Sets a variable the form defines; others are ignored.
  void SetVariableValue(std::string_view name, const xbase::Value& value);
  // Replaces the form's own filter; "" prints every record.
  void FilterExpression(std::string text);
  // Lays the records that pass out and prints them as the document `title`: on the default
  // printer when the system has one, else as PDF under the print file's name (pdfPathFor). A
  // progress window with `caption` and `message` stands meanwhile. False when the layout fails
  // or the pages could not be printed or written (the headless model has no writer;
  // lastDocument() holds the pages then); a valid report tells the user why in a box.
  bool Print(const std::string& title, const std::string& printFile, const std::string& caption,
             const std::string& message);
  // Shows the pages in the modal preview, captioned `caption`, and returns when it is closed;
  // printing from the preview does what Print does, with the same progress window and the same
  // box when it fails.
  bool PrintPreview(const std::string& title, const std::string& printFile,
                    const std::string& caption, const std::string& message, bool modal = true);
  void Close();

  // The pages as the report would print them now (maxPages > 0: only the first ones); nullopt
  // when the report is invalid or the layout fails (logged).
  std::optional<Document> layOutPages(int maxPages = 0);
  const std::optional<Document>& lastDocument() const { return last_; }
  const Form& form() const { return form_; }

 private:
  void fail(int line, const std::string& reason);
  std::string layoutFailure() const;

  gui::Window* owner_;
  std::string file_;
  std::string dataFolder_;
  Form form_;
  std::vector<std::unique_ptr<Source>> sources_;
  xbase::Scope variables_;
  std::optional<std::string> filter_;  // set: replaces the form's filter
  std::optional<Document> last_;
  bool valid_ = false;
};

}  // namespace report
