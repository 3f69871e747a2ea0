// TABQSOIMPORTFORMATING: the format page of the import. Its settings live in its controls and
// are handed out and taken as texts (GET.../PUT...); the comparisons of the PUT... operations
// are exact. Switching between fixed columns and delimited fields sets the window's state and
// re-applies the field table page. GUI thread only.
#pragma once

#include <string>

#include "import/layouts/tabqsoimportformating_vo.h"

namespace qsoimport {

class TABQSOIMPORTFORMATING : public TABQSOIMPORTFORMATING_VO {
 public:
  // Fills the date and time lists and sets the defaults: fixed columns, ",", the double quote,
  // "1", "DD.MM.YYYY", "HH:MM", "/", MHz, QRG. The window's fixed-columns state is not touched.
  TABQSOIMPORTFORMATING(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                        xbase::Value extra = {});
  xbase::Symbol className() const override;

  // "Fixed" or "Variable".
  std::string GETTEXTFORMAT() const;
  // "FIXED" selects fixed columns, anything else delimited fields; the window's state follows.
  // The field table page is not re-applied.
  void PUTTEXTFORMAT(const std::string& text);
  std::string GETDELIMITER() const { return editText("SLEQSOIMPTZ"); }
  void PUTDELIMITER(const std::string& t) { setEditText("SLEQSOIMPTZ", t); }
  std::string GETTEXTEND() const { return editText("SLEQSOIMPBZ"); }
  void PUTTEXTEND(const std::string& t) { setEditText("SLEQSOIMPBZ", t); }
  std::string GETSLINE() const { return editText("SLEQSOIMPSLINE"); }
  void PUTSLINE(const std::string& t) { setEditText("SLEQSOIMPSLINE", t); }
  std::string GETCALLSEP() const { return editText("SLEQSOIMPCALLSEP"); }
  void PUTCALLSEP(const std::string& t) { setEditText("SLEQSOIMPCALLSEP", t); }
  // The selected entry's text; PUT... selects the entry of that text, the first when none has it.
  std::string GETDATEFORM() const;
  void PUTDATEFORM(const std::string& text);
  std::string GETTIMEFORM() const;
  void PUTTIMEFORM(const std::string& text);
  // "MHZ" or "KHZ"; PUT: "MHZ" selects MHz, anything else kHz.
  std::string GETQRGVAL() const;
  void PUTQRGVAL(const std::string& text);
  // "QRG" or "BAND"; PUT: "QRG" selects the frequency, anything else the band.
  std::string GETTAKEQRG() const;
  void PUTTAKEQRG(const std::string& text);
  // dBase mode: the text-layout controls disabled for good, their values kept.
  void DISDBFCONTROL();

  void buttonClick(gui::Window& button) override;

 private:
  void press(const char* radio);
};

void defineFormatPage();

}  // namespace qsoimport
