// TABQSOIMPORTQSLCONV: the QSL conversion and field defaults page of the import. The input's QSL
// characters and the defaults are set by the language when the page is made; the default QSL
// states are handed out as the log's letters of the language at the time of asking, and both
// languages' letters are taken. In ADIF mode the window switches the page to the ADIF letters
// and ticks the contest-number boxes. GUI thread only.
#pragma once

#include <string>

#include "import/layouts/tabqsoimportqslconv_vo.h"

namespace qsoimport {

class TABQSOIMPORTQSLCONV : public TABQSOIMPORTQSLCONV_VO {
 public:
  TABQSOIMPORTQSLCONV(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                      xbase::Value extra = {});
  xbase::Symbol className() const override;

  // The QSL characters without trailing blanks; PUT... writes them unchanged. `edit` is the
  // letters after SLEQSOIMP ("EQSLE" ... "GQSLN").
  std::string qslCharacter(const char* edit) const;
  void setQslCharacter(const char* edit, const std::string& text);
  // The defaults as typed, trailing blanks kept.
  std::string GETPOWER() const { return editText("SLEQSOIMPPOWER"); }
  std::string GETRIG() const { return editText("SLEQSOIMPRIG"); }
  std::string GETHOMEQTH() const { return editText("SLEQSOIMPHOMEQTH"); }
  std::string GETMODE() const { return editText("SLEQSOIMPMODE"); }
  void PUTPOWER(const std::string& t) { setEditText("SLEQSOIMPPOWER", t); }
  void PUTRIG(const std::string& t) { setEditText("SLEQSOIMPRIG", t); }
  void PUTHOMEQTH(const std::string& t) { setEditText("SLEQSOIMPHOMEQTH", t); }
  void PUTMODE(const std::string& t) { setEditText("SLEQSOIMPMODE", t); }
  // The log letter of the selected default: "N"; "J"/"Y"; "E"/"R" (incoming) or "A"/"S"
  // (outgoing) by the language now; empty when nothing is selected.
  std::string GETEQSL() const;
  std::string GETGQSL() const;
  // Selects the entry of the letter, German or English; any other text the first entry.
  void PUTEQSL(const std::string& letter);
  void PUTGQSL(const std::string& letter);
  bool GETRECQSLCONTESTMODE() const { return checked("QSLINCONTEST"); }
  bool GETSENTQSLCONTESTMODE() const { return checked("QSLOUTCONTEST"); }
  // ADIF letters "Y" and "R" for received/sent and awaited/to be sent; both contest-number
  // boxes enabled and ticked.
  void SETADIFQSLMODE();
};

void defineQslConversionPage();

}  // namespace qsoimport
