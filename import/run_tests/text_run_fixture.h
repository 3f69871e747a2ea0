// The import window over a scratch program folder, with the input and output files named and the
// pages set as a test needs; the output read back by an independent reader.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "import/tabqsoimportfilenames.h"
#include "import/tests/import_fixture.h"
#include "platform/gui/listbox.h"
#include "platform/os/testing/dbfread_report.h"
#include "platform/xbase/object_model.h"
#include "qso/prefix_dialog.h"
#include "radio/bands.h"

namespace qsoimport::testing {

// Field-table rows by number: {row, field number or start column, length}.
struct Row {
  int row, position, length;
};

class TextRunTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    qso::registerPrefixDialogClass();
    radio::velBands().CREATESTANDARDBANDSARRAY();
    w = open(menuCommand());
    ASSERT_NE(w, nullptr);
    input("in.csv");
    w->fileNamesPage()->setEditText("SLEQSOIMPOUTPUTFILE", path("Import.dbf"));
  }
  // The shell command that opens the window of the run under test.
  virtual const char* menuCommand() const { return "_IMPORTASCII"; }
  std::string path(const std::string& name) const { return folder.str() + "/" + name; }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(path(name), std::ios::binary) << text;
  }
  void input(const std::string& name) {
    w->fileNamesPage()->setEditText("SLEQSOIMPINPUTFILE", path(name));
  }
  // Delimited (or fixed) input with these rows; the override box as given.
  void define(std::initializer_list<Row> rows, bool fixed = false, bool override = false) {
    TABQSOIMPORTFORMATING* format = w->formatPage();
    format->PUTTEXTFORMAT(fixed ? "FIXED" : "VARIABLE");
    format->PUTDELIMITER(",");
    format->PUTTEXTEND("\"");
    format->PUTSLINE("1");
    format->PUTDATEFORM("YYYYMMDD");
    format->PUTTIMEFORM("HHMM");
    format->PUTQRGVAL("KHZ");
    format->PUTTAKEQRG("QRG");
    FieldDefinitions table(kFieldDefinitionRows, FieldDefinition{"N", "", "", ""});
    for (const Row& r : rows) {
      FieldDefinition& d = table[std::size_t(r.row - 1)];
      d[0] = "Y";
      if (fixed) {
        d[2] = std::to_string(r.position);
        d[3] = std::to_string(r.length);
      } else {
        d[1] = std::to_string(r.position);
      }
    }
    table.back()[0] = override ? "Y" : "N";
    w->fieldsPage()->PUTFIELDVALUES(table);
  }
  void start() {
    driver.run([&] { w->QSOIMPSTARTPB(); });
  }
  void expectComplete(const std::string& written) {
    driver.expectMessageBox({"QSO Import", "Import complete\n\nQSOs written: " + written});
  }
  // One line per record of `table`: the named fields joined by "|", dates as YYYY-MM-DD ("" when
  // empty).
  std::vector<std::string> records(const std::string& fields,
                                   const std::string& table = "Import.dbf") {
    const std::string tail =
        "    for r in table.records:\n"
        "        out.write('|'.join('' if r[k] is None else str(r[k]).rstrip() for k in '" +
        fields + "'.split(',')) + '\\n')\n";
    const std::optional<std::string> report =
        os::testing::dbfreadReport(path(table), folder.str(), tail);
    if (!report) return {"no dbfread"};
    std::vector<std::string> out;
    std::istringstream in(*report);
    for (std::string line; std::getline(in, line);)
      if (line.find(' ') == std::string::npos || line.find('|') != std::string::npos)
        out.push_back(line);
    return out;
  }
  std::string counter() const { return w->control("QSOIMPQSONR")->caption(); }
  // Answers the prefix dialog with the entry `choice`, or by its Cancel when empty.
  void expectPrefixQuestion(std::string choice, std::function<void()> meanwhile = {}) {
    driver.expectDialog(xbase::Symbol("DLGPREFIX"), [choice, meanwhile](gui::DialogWindow& d) {
      if (meanwhile) meanwhile();
      if (choice.empty()) {
        xbase::send(d, xbase::Symbol("PSHCANCEL"));
        return;
      }
      // The list by its control name: the dialog is the QSO entry's, reached by name only.
      auto* list =
          dynamic_cast<gui::ListBox*>(gui::test::Driver::findChild(d, xbase::Symbol("LSTAUSWAHL")));
      ASSERT_NE(list, nullptr);
      for (int i = 0; i < list->itemCount(); ++i)
        if (list->itemText(i) == choice) list->selectItem(i);
      xbase::send(d, xbase::Symbol("PSHOK"));
      EXPECT_TRUE(d.ended()) << choice;
    });
  }

  QSOIMPORT* w = nullptr;
};

}  // namespace qsoimport::testing
