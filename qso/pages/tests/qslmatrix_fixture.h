// The QSL matrix window opened from a QSO entry window under the shell, in the order the entry
// window's button opens it, on a log the test writes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/global_store.h"
#include "platform/os/sound.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/pages/qslmatrix.h"

namespace qso::testing {

class QslMatrixTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_SDXC = d.DEF_SWAZ = d.DEF_SDOK = d.DEF_SLOC = d.DEF_SWPX = d.DEF_SIOTA = d.DEF_SCALL =
        d.DEF_SSQR = true;
  }
  void TearDown() override {
    matrix = nullptr;
    EntryWindowTest::TearDown();
  }

  // One QSO: callsign, band, mode, card letter and further fields.
  static Fields qso(const char* dxcc, int band, const char* mode, const char* eqsl,
                    Fields more = {}) {
    Fields f{{"CALLSIGN", Value("DL1ABC")},
             {"DXCC", Value(dxcc)},
             {"BAND", Value(band)},
             {"MODE", Value(mode)},
             {"EQSL", Value(eqsl)}};
    f.insert(f.end(), more.begin(), more.end());
    return f;
  }

  // The entry window, then the matrix as its button makes it: shell as owner, the fields, the
  // callsign, the buttons, DXCC when its search is on.
  QSLMATRIX& openMatrix(const std::string& call = "DL1ABC") {
    if (!window) open();
    const Value made = xbase::createInstance(Symbol("QSLMATRIX"), {Value::checked(*shell)});
    matrix = made.isObject() ? dynamic_cast<QSLMATRIX*>(made.asObject()) : nullptr;
    EXPECT_NE(matrix, nullptr);
    CALLINPUT& w = *window;
    const std::pair<const char*, gui::Window*> fields[] = {
        {"PUTDXCC", w.QSO_DXCC_VAR}, {"PUTWAE", w.QSO_WAE_VAR},     {"PUTWAZ", w.QSO_STAT_WAZ_VAR},
        {"PUTDOK", w.QSO_DOK_VAR},   {"PUTLOC", w.QSO_LOCATOR_VAR}, {"PUTWPX", w.QSO_WPX_VAR},
        {"PUTIOTA", w.QSO_IOTA_VAR}};
    for (const auto& [method, field] : fields)
      xbase::send(*matrix, Symbol(method), {Value::checked(*field)});
    xbase::send(*matrix, Symbol("PUTCALL"), {Value(call)});
    xbase::send(*matrix, Symbol("SETBUTTON"));
    if (settings::definitions().DEF_SDXC) xbase::send(*matrix, Symbol("DXCCPB"));
    matrix->show(gui::SW_SHOWNORMAL);
    driver_.drain();
    return *matrix;
  }

  // Ends the matrix and the entry window, for a fresh opening.
  void closeAll() {
    if (matrix) matrix->destroy();
    matrix = nullptr;
    if (window) window->destroy();
    window.reset();
    driver_.drain();
  }

  void type(framework::SLEBACKGROUND* field, const std::string& text) { field->setTextValue(text); }
  // Presses a kind button by name, as its click does.
  void press(const char* button) {
    xbase::send(*matrix, Symbol(button));
    driver_.drain();
  }

  // The letters of grid row `n` (1-based), band cells only.
  std::string letters(std::size_t n) const {
    std::string cells;
    const xbase::Array& r = matrix->rows().at(n).asArray();
    for (std::size_t i = 2; i <= r.size(); ++i) cells += r.at(i).asString();
    return cells;
  }
  std::vector<std::string> grid() const {
    std::vector<std::string> out;
    for (std::size_t n = 1; n <= matrix->rows().size(); ++n)
      out.push_back(xbase::RTRIM(matrix->rows().at(n).asArray().at(1).asString()) + ":" +
                    letters(n));
    return out;
  }
  int signals() const {
    int n = 0;
    for (const auto& e : os::defaultSoundSink().events())
      if (e.kind == os::RecordingSoundSink::Event::Kind::kTone && e.frequencyHz == 500) ++n;
    return n;
  }
  void writeModes(const std::vector<std::string>& modes) {
    std::string text =
        "[velmar_freq_values]\n"
        "Band80m=80:3.5-3.8\nBand40m=40:7.0-7.2\nBand20m=20:14.0-14.35\nBand17m=17:18.068-18.168\n"
        "[velmar_search_bands]\nBand80m=80\nBand40m=40\nBand20m=20\n[QslMatrix]\n";
    for (std::size_t n = 0; n < modes.size(); ++n)
      text += "Mode" + std::to_string(n + 1) + "=" + modes[n] + "\n";
    writeConfig(text);
  }

  QSLMATRIX* matrix = nullptr;
};

}  // namespace qso::testing
