// QSL labels and lists from the outgoing window to the PDF: the file dialog and the preview
// answered by the test driver, the pages written by the desktop back end and read back with
// pdftotext. With VELMAR_SCREENSHOT_DIR set, the first page of each is kept there as
// qsl-labels.png and qsl-list.png (docs/screenshots), rendered by pdftoppm.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "data/log_convert.h"
#include "data/log_location.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/qt/testing/pdf_driver.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/pdf_text.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/report/preview_window.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "qsl/qsl_classes.h"
#include "qsl/qsl_selectall.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/winshell.h"

namespace qsl {
namespace {
namespace qsl_print_pdf_test {

using xbase::Symbol;
using xbase::Value;

using gui::qt::testing::OffscreenScreen;
using PdfDriver = gui::qt::testing::PdfDriver<gui::test::Driver>;

struct Qso {
  const char *prefix, *call, *date, *start, *mode, *dxcc, *manager, *name;
};

// Cards to send of three countries; a German station under a Canary prefix, a Canary station
// with a US manager.
constexpr Qso kLog[] = {
    {"", "K1ZZ", "20240313", "21:40", "CW", "K", "", "Bob"},
    {"", "DL1ABC", "20240312", "18:02", "SSB", "DL", "", "Hans"},
    {"", "F5AA", "20240315", "06:55", "FT8", "F", "", "Pierre"},
    {"EA8", "DL1ABC", "20240405", "19:20", "SSB", "EA8", "", "Hans"},
    {"", "EA8AK", "20240406", "08:10", "RTTY", "EA8", "W1AW", "Juan"},
    {"", "DK2AB", "20240411", "10:05", "SSB", "DL", "", "Karl"},
    {"", "DL1ABC", "20240420", "07:15", "CW", "DL", "", "Hans"},
};

class QslPrintPdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousProgram_ = os::programFolder();
    previousWorking_ = os::workingFolder();
    ASSERT_EQ(shell::fillProgramFolder(folder.str(),
                                       {VELMAR_SOURCE_DIR "/resources", VELMAR_BUILD_RESOURCES}),
              "");
    os::setProgramFolder(folder.str());
    os::setWorkingFolder(folder.str());
    shell::registerProgramClasses();
    registerQslClasses();
    ASSERT_TRUE(lang::load(os::programFolder() + "VELMARUK.DLL"));
    framework::setActiveConfiguration("Standard");
    folder.write("VelCfg/Standard.cfg", "");
    framework::SETGLOBAL(
        Symbol("VELMARINIFILE"),
        Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
    makeLog();
  }
  void TearDown() override {
    gui::destroyAllWindows();
    framework::AXITGLOBAL();
    lang::unload();
    os::setWorkingFolder(previousWorking_);
    os::setProgramFolder(previousProgram_);
    data::setLogLocation(previousProgram_, "VELMARW");
    framework::setActiveConfiguration("");
  }

  void makeLog() {
    const std::string path = folder / "QSLPDF.DBF";
    ASSERT_TRUE(table::createTable(path, data::currentLogLayout()));
    table::WorkArea log;
    log.use(path, {}, {.shared = false});
    double n = 0;
    for (const Qso& q : kLog) {
      log.append();
      log.fieldPut("PREFIX", Value(q.prefix));
      log.fieldPut("CALLSIGN", Value(q.call));
      log.fieldPut("DATUM", Value(xbase::STOD(q.date)));
      log.fieldPut("AZEIT", Value(q.start));
      log.fieldPut("MODE", Value(q.mode));
      log.fieldPut("BAND", Value(20.0));
      log.fieldPut("GRPT", Value("59"));
      log.fieldPut("DXCC", Value(q.dxcc));
      log.fieldPut("QSLMGR", Value(q.manager));
      log.fieldPut("OP_NAME", Value(q.name));
      log.fieldPut("GQSL", Value("J"));
      log.fieldPut("EQSL", Value("J"));
      log.fieldPut("QSLTYPE", Value(" "));
      log.fieldPut("QSONBR", Value(++n));
    }
    ASSERT_EQ(table::createOrder(log, {}, table::OrderSpec("log1", "CALLSIGN+DTOS(DATUM)+AZEIT")),
              table::CreateResult::kOk);
    log.close();
    data::setLogLocation(folder.str() + "/", "QSLPDF");
  }

  // Runs `command` of the outgoing window with `form` chosen, prints from the preview and closes
  // the mark dialog without an answer; the PDF's text ("" without pdftotext).
  std::string print(const char* command, const std::string& form, const char* picture) {
    std::filesystem::remove(folder / "VELPRINT.pdf");
    auto w = gui::create<QSL_SELECTALL>(nullptr);
    driver.expectFileDialog({form});
    driver.expectDialog(Symbol("RPPREVIEW"), [&](gui::DialogWindow& d) {
      EXPECT_TRUE(static_cast<report::PreviewWindow&>(d).print());
      d.endDialog(gui::IDCANCEL);
    });
    driver.expectDialog(Symbol("QSL_MARKQSO"),
                        [&](gui::DialogWindow&) { driver.pressKey(gui::VK_ESCAPE); });
    driver.run([&] { xbase::send(*w, Symbol(command)); });
    EXPECT_TRUE(driver.expectationsMet());
    driver.run([&] { w->close(); });
    const std::string pdf = folder / "VELPRINT.pdf";
    EXPECT_TRUE(std::filesystem::exists(pdf));
    if (!os::testing::havePdfToText()) return {};
    if (std::system("command -v pdftoppm >/dev/null") == 0) {
      const std::string png = folder / "page";
      const std::string render =
          "pdftoppm -png -r 72 -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'";
      EXPECT_EQ(std::system(render.c_str()), 0);
      gui::qt::testing::keepScreenshot(QImage(QString::fromStdString(png + ".png")), picture);
    }
    return os::testing::pdfText(pdf);
  }

  OffscreenScreen offscreen;
  PdfDriver driver{*offscreen.screen};
  os::testing::ScratchFolder folder;

 private:
  std::string previousProgram_, previousWorking_;
};

// The positions of `calls` in `text`, in order; npos where one is missing.
std::vector<std::size_t> positions(const std::string& text, const std::vector<std::string>& calls) {
  std::vector<std::size_t> out;
  for (const std::string& c : calls) out.push_back(text.find(c));
  return out;
}

TEST_F(QslPrintPdfTest, LabelsComeByRouteCountryAndCallsign) {
  const std::string text =
      print("_QSL_DRUCK_ALL", folder / "QSL_FORM/qsl_labels.rpt", "qsl-labels.png");
  if (text.empty()) GTEST_SKIP() << "pdftotext is missing";
  // DL: DK2AB, DL1ABC twice with EA8/DL1ABC at home between (equal keys in the view's order);
  // F; K: the managed EA8AK under its manager's country, then K1ZZ.
  std::vector<std::string> labels;
  for (std::size_t at = text.find("To "); at != std::string::npos; at = text.find("To ", at + 3))
    labels.push_back(text.substr(at + 3, text.find_first_of(" \n", at + 3) - at - 3));
  EXPECT_EQ(labels, (std::vector<std::string>{"DK2AB", "DL1ABC", "EA8/DL1ABC", "DL1ABC", "F5AA",
                                              "EA8AK", "K1ZZ"}))
      << text;
}

TEST_F(QslPrintPdfTest, TheListShowsTheRouteCountryOfEachCard) {
  const std::string text = print("_QSL_LIST_ALL", folder / "LST_FORM/qsl_list.rpt", "qsl-list.png");
  if (text.empty()) GTEST_SKIP() << "pdftotext is missing";
  EXPECT_NE(text.find("QSL cards to send"), std::string::npos) << text;
  const auto at = positions(text, {"DK2AB", "EA8/DL1ABC", "F5AA", "EA8AK", "K1ZZ"});
  for (std::size_t p : at) ASSERT_NE(p, std::string::npos) << text;
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << text;
}

}  // namespace qsl_print_pdf_test
}  // namespace
}  // namespace qsl
