/*
 * Carries out the steps that list dialogs have in common, as free functions on a ListDialogLayout.
 * Controls are looked up by name on each call, and a missing one is skipped or reads as empty or
 * unticked, so a dialog may leave some out. The functions cover presetting the band list and the
 * choices, reacting to a click on the home QTH box, reading the fields back and reporting the
 * outcome. They keep no state of their own; what the user chose lives in the controls.
 */
#include "awards/summaries/list_dialog_parts.h"

#include "data/log_date_range.h"
#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/gui/edit.h"
#include "platform/gui/listbox.h"
#include "platform/gui/message_box.h"
#include "platform/xbase/date.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "settings/settings.h"

namespace awards::summaries {

// The returned items stand in the same order as those in the list box, so a selected index picks
// its band from the vector. With "ALL" at index 0 the first real band is at index 1.
std::vector<ListBand> fillBandList(ListDialogLayout& d, bool withAll) {
  std::vector<ListBand> bands;
  if (withAll) bands.push_back({9999999, "ALL"});
  for (const settings::BandPair& b : radio::velBands().GETACTIVENAMESBANDS())
    bands.push_back({b.number, b.name});
  if (auto* list = dynamic_cast<gui::ListBox*>(d.control("VELSTATSELBANDBOX"))) {
    for (const ListBand& b : bands) list->addItem(b.name, xbase::Value(double(b.number)));
    list->selectItem(0);
  }
  return bands;
}

void startChoices(ListDialogLayout& d) {
  if (auto* all = dynamic_cast<gui::Button*>(d.control("DIPLALLQTH")))
    all->setCheckState(gui::BST_CHECKED);
  if (gui::Window* home = d.control("DIPLHOMEQTHSLE")) home->disable();
  // A log whose end records carry no date still offers the range its dated QSOs span.
  const auto [firstDate, lastDate] = data::logDateRange();
  // DTOC writes a date in the current date format, the same one in which CTOD reads it back in
  // fieldDate.
  const std::string first = xbase::DTOC(firstDate);
  const std::string last = xbase::DTOC(lastDate);
  if (gui::Window* w = d.control("GRAPHSELDATE1TEXT")) w->setCaption(first);
  if (gui::Window* w = d.control("GRAPHSELDATE2TEXT")) w->setCaption(last);
  // The fields' separators are the date style's: the layout's fixed "." would turn month/day/year
  // into a text that is read back as day.month.year.
  for (const char* name : {"GRAPHSELDATE1SLE", "GRAPHSELDATE2SLE"})
    if (auto* e = dynamic_cast<gui::Edit*>(d.control(name))) e->setPicture(xbase::datePicture());
  // The texts go in after the picture, so that they meet the separators they were written with.
  if (auto* e = dynamic_cast<gui::Edit*>(d.control("GRAPHSELDATE1SLE"))) e->setText(first);
  if (auto* e = dynamic_cast<gui::Edit*>(d.control("GRAPHSELDATE2SLE"))) e->setText(last);
}

void followAllQth(ListDialogLayout& d, gui::Window& button) {
  if (button.nameSymbol() != xbase::Symbol("DIPLALLQTH")) return;
  gui::Window* home = d.control("DIPLHOMEQTHSLE");
  if (!home) return;
  if (isTicked(d, "DIPLALLQTH")) {
    home->disable();
  } else {
    home->enable();
    home->setFocus();
  }
}

bool isTicked(const ListDialogLayout& d, std::string_view name) {
  auto* box = dynamic_cast<gui::Button*>(d.control(name));
  return box && box->checked();
}

// No value means all home QTHs. An unticked box with a blank number gives an empty string instead,
// so the two cases stay distinct.
std::optional<std::string> homeQthChoice(const ListDialogLayout& d) {
  if (isTicked(d, "DIPLALLQTH")) return std::nullopt;
  return xbase::ALLTRIM(fieldText(d, "DIPLHOMEQTHSLE"));
}

// A control of any other kind gives an empty text too.
std::string fieldText(const ListDialogLayout& d, std::string_view name) {
  gui::Window* w = d.control(name);
  if (auto* combo = dynamic_cast<gui::ComboBox*>(w)) return combo->text();
  if (auto* edit = dynamic_cast<gui::Edit*>(w)) return edit->currentText();
  return {};
}

xbase::Date fieldDate(const ListDialogLayout& d, std::string_view name) {
  return xbase::CTOD(fieldText(d, name));
}

void setStatus(ListDialogLayout& d, const std::string& text) {
  if (gui::Window* status = d.control("VELSTATSTATUSTXT")) status->setCaption(text);
}

AppendQuestion appendQuestion(const std::string& path) {
  if (settings::definitions().DEF_LANGUAGE == 1)
    return {"Datei " + path + " besteht schon.", "Liste anhängen ?"};
  return {"File " + path + " already exists.", "Append list ?"};
}

void reportUnwritten(ListDialogLayout& d, const std::string& path, const std::string& reason) {
  const bool german = settings::definitions().DEF_LANGUAGE == 1;
  const std::string failure = german ? "Die Datei " + path + " konnte nicht geschrieben werden."
                                     : "The file " + path + " could not be written.";
  // The reason appears in the box only; the status line gets just the sentence that names the
  // file.
  gui::messageBox(&d, failure + " " + reason, d.caption(), gui::MB_OK | gui::MB_ICONEXCLAMATION);
  setStatus(d, failure);
}

}  // namespace awards::summaries
