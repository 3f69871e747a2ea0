// The dialogs of the QSL printing commands. QSL_MARKQSO asks which printed cards to book as sent:
// all (0), none (1) or up to and including a callsign (2), and whether to unmark all QSOs; "&OK"
// hands the owner QSLCALLSIGN (answer 2 only), QSLRETURN and, where the owner has it,
// MARKRETURN; any other way out hands nothing. QSLSELECTBLANKO asks the number of blank labels
// and hands the owner BLANKOQSLLABEL. GUI thread only.
#pragma once

#include "platform/gui/edit.h"
#include "qsl/layouts/qsl_dialogs_vo.h"

namespace qsl {

class QSL_MARKQSO : public QSL_MARKQSO_VO {
 public:
  explicit QSL_MARKQSO(gui::Window* owner);
  xbase::Symbol className() const override;

  void OKPB();
  void buttonClick(gui::Window& button) override;
};

class QSLSELECTBLANKO : public QSLSELECTBLANKO_VO {
 public:
  explicit QSLSELECTBLANKO(gui::Window* owner);
  xbase::Symbol className() const override;

  // Refuses a count above 65535 with a message and stays open.
  void OKPB();
};

// BLANKOSLE: the count field of QSLSELECTBLANKO; Enter in it acts as the dialog's "&OK".
class BLANKOSLE : public gui::SingleLineEdit {
 public:
  BLANKOSLE(gui::Window* owner, int id);
  xbase::Symbol className() const override;
  std::int64_t dispatch(const gui::Message& m) override;
};

void defineQslDialogs();

}  // namespace qsl
