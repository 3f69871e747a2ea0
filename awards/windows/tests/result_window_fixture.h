// A program folder with the shipped grid layouts, a small DXCC and WAE reference set and a log,
// evaluated by the award engines; the result windows are made by class name as the evaluation
// makes them, with a start button of a stand-in start window.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "awards/dxcc_evaluation.h"
#include "awards/tests/award_fixture.h"
#include "awards/wae_evaluation.h"
#include "awards/windows/award_window.h"
#include "browse/colour_classes.h"
#include "framework/global_store.h"
#include "framework/grid/brwbbrowser.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/fixed_text.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/settings.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace awards::testing {

class ResultWindowTest : public AwardTest {
 protected:
  void SetUp() override {
    AwardTest::SetUp();
    std::filesystem::copy_file(VELMAR_SOURCE_DIR "/resources/velbrows.ini",
                               scratch_ / "velbrows.ini");
    previousWorkingFolder_ = os::workingFolder();
    os::setWorkingFolder(scratch_.str());
    lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL");
    shell::registerProgramClasses();
    browse::registerBrowseColourClasses();
    registerAwardWindowClasses();
    useLanguage(2);
    starter_ = gui::create<gui::Window>(nullptr);
    startButton_ = gui::create<gui::PushButton>(starter_.get(), 1, "&Start");
    startButton_->disable();
  }
  void TearDown() override {
    gui::destroyAllWindows();
    settings::definitions().DEF_LANGUAGE = 0;
    xbase::settings().language = previousLanguage_;
    lang::unload();
    os::setWorkingFolder(previousWorkingFolder_);
    AwardTest::TearDown();
  }

  // The interface language: 1 German, 2 English (status texts and the settings alike).
  void useLanguage(int language) {
    settings::definitions().DEF_LANGUAGE = std::uint8_t(language);
    xbase::settings().language =
        language == 1 ? xbase::Language::kGerman : xbase::Language::kEnglish;
  }

  // Countries K, DL, Y2 (deleted), VE, 4U1; the QSOs given.
  void dxccLog(const std::vector<Qso>& qsos) {
    writeReferences({{"K", "United States", 0, 1},
                     {"DL", "Germany", 0, 1},
                     {"Y2", "German Democratic Republic", 1, 1},
                     {"VE", "Canada", 0, 1}},
                    {{"4U1", "ITU Headquarters", 0, 1}});
    addQsos(qsos);
  }
  // Runs a new DXCC evaluation of `bandItem` (1 all bands, 3 five bands, 4 nine bands) and puts
  // its table's name under GCDXCCFNAME.
  void evaluateDxcc(int bandItem) {
    DxccEvaluation e;
    e.fields().BANDCODES = {0, -1, -5, -9};
    for (int band : radio::velBands().GETACTIVEBANDS()) e.fields().BANDCODES.push_back(band);
    ASSERT_TRUE(e.EVALUATEDXCC(bandItem, 1, "", false, "New", ""));
    fields_ = e.fields();
    framework::SETGLOBAL(xbase::Symbol("GCDXCCFNAME"),
                         xbase::Value(bandItem >= 3 ? "DXCCMBND.DBF" : "DXCC_DPL.DBF"));
  }

  // Makes the window as the evaluation does: by name with an owner, then the start button, the
  // counts, SHOW and SET0ORDER.
  AWARDDIPLOM& open(std::string_view className) {
    xbase::Value made = xbase::createInstance(xbase::Symbol(className), {xbase::Value()});
    auto* w = made.objectAs<AWARDDIPLOM>();
    EXPECT_NE(w, nullptr);
    window_ = w->shared_from_this();
    xbase::send(*w, xbase::Symbol("SETSPB"), {startButton_->value()});
    const std::pair<const char*, std::string> counts[] = {
        {"ALLCOUNT", fields_.ALLCOUNT},
        {"DELCOUNT", fields_.DELCOUNT},
        {"CFMDACTCOUNT", fields_.CFMDACTCOUNT},
        {"CFMDDELCOUNT", fields_.CFMDDELCOUNT},
        {"WRKDACTCOUNT", fields_.WRKDACTCOUNT},
        {"WRKDDELCOUNT", fields_.WRKDDELCOUNT},
        {"WRKDMISSEDCOUNT", fields_.WRKDMISSEDCOUNT}};
    for (const auto& [name, text] : counts)
      if (xbase::hasAssign(*w, xbase::Symbol(name)))
        xbase::set(*w, xbase::Symbol(name), xbase::Value(text));
    xbase::send(*w, xbase::Symbol("SHOW"));
    xbase::send(*w, xbase::Symbol("SET0ORDER"));
    return *w;
  }

  static std::string text(const AWARDDIPLOM& w, std::string_view control) {
    gui::Window* c = w.control(control);
    return c ? c->caption() : "<none>";
  }
  static framework::BRWBBROWSER& grid(const AWARDDIPLOM& w) { return *w.grid(); }
  // The entity field of each row as the grid order shows it, read through the server.
  static std::vector<std::string> order(AWARDDIPLOM& w, std::string_view field) {
    std::vector<std::string> out;
    table::DbServer* s = w.server();
    const std::uint32_t at = s->recNo();
    for (s->area().goTop(); !s->area().eof(); s->area().skip())
      out.push_back(xbase::TRIM(s->area().fieldGet(s->fieldPos(field)).asString()));
    s->area().goTo(at);
    return out;
  }

  std::string previousWorkingFolder_;
  xbase::Language previousLanguage_ = xbase::settings().language;
  std::shared_ptr<gui::Window> starter_;
  std::shared_ptr<gui::PushButton> startButton_;
  std::shared_ptr<gui::Window> window_;
  EvaluationFields fields_;
};

}  // namespace awards::testing
