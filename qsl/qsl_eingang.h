// QSL_EINGANG: the incoming-QSL window. The whole log on a grid page and a form page over the
// window's own server, in callsign order with a toolbar search box that follows the typed text
// key by key (or in record order after a double click on the date caption). The operator books a
// card with the status commands or the two radio groups, which show the current QSO's states
// (the chosen button red); the caption counts the QSOs marked for printing; an open card-picture
// viewer follows the QSO. GUI thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "qsl/qsl_window.h"

namespace browse {
class SUCHE_SINGLELINEEDIT;
}

namespace data {
class QSLIMAGEFILE;
}

namespace qsl {

class QSL_EINGANG_VO : public QslWindow {
 public:
  explicit QSL_EINGANG_VO(gui::Window* owner);
  xbase::Symbol className() const override;
};

class QSL_EINGANG : public QSL_EINGANG_VO {
 public:
  explicit QSL_EINGANG(gui::Window* owner);
  ~QSL_EINGANG() override;
  xbase::Symbol className() const override;

  browse::SUCHE_SINGLELINEEDIT* searchBox() const { return search_; }
  gui::Window* searchLabel() const { return label_; }

  void CREATETOOLBARCONTROLS();
  void DATENSATZSUCHE();
  // The search box and its label: hidden and disabled / shown and enabled / emptied.
  void DISSLE();
  void ENASLE();
  void CLEARSLE();

  // The status commands: one letter into one field of the current QSO.
  void _QSLSTATUSEQSL_E();
  void _QSLSTATUSEQSL_J();
  void _QSLSTATUSEQSL_N();
  void _QSLSTATUSGQSLA();
  void _QSLSTATUSGQSLJ();
  void _QSLSTATUSGQSLN();

  void _QSL_FINDCALLBOOK() override;

  // The card picture: the button opens the viewer and shows the card; DISPLAYQSLIMAGE keeps an
  // open viewer in step (a card, else the background once).
  void QSLIMGPB();
  void DISPLAYQSLIMAGE(const std::string& key);
  bool imageTableOpen() const { return imageTable_ != nullptr; }

  // Books the cards of the print run in `sortTable` as sent up to and including the first run of
  // QSLCALLSIGN; the log's order and position come back.
  void UPDATEGQSL(table::DbServer& sortTable);
  void bookUpToCallsign(table::DbServer& selection) override { UPDATEGQSL(selection); }
  bool exportsByManager() const override { return true; }

  void writeCaption() override;
  void recordNotice(int code) override;
  void buttonClick(gui::Window& button) override;
  void editChange(gui::Window& edit) override;
  bool queryClose() override;

 protected:
  std::string placementKey() const override { return "IncomingQsl"; }

 private:
  // Sets both radio groups and their colours from the current QSO.
  void showStates();
  void colourGroup(const char* group, const std::string& chosen);
  void enableRadios(bool on);

  browse::SUCHE_SINGLELINEEDIT* search_ = nullptr;  // owned by the toolbar
  gui::Window* label_ = nullptr;                    // owned by the toolbar
  std::unique_ptr<data::QSLIMAGEFILE> imageTable_;  // open when qslimage.dbf exists
};

// Whether the card viewer shows the background picture: one flag for every incoming window.
bool qslImageBackgroundShown();
void setQslImageBackgroundShown(bool on);

}  // namespace qsl
