#include "import/tabqsoimportformating.h"

#include "import/import_window.h"
#include "import/layouts/layout_rows.h"
#include "import/tabqsoimportfields.h"
#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/gui/edit.h"

namespace qsoimport {
namespace {

constexpr const char* kDateForms[] = {
    "DD.MM.YYYY",  "DD.MM.YY",    "DDMMYY",   "DDMMYYYY",  "DD.MMM.YY",  "DD-MMM-YY",
    "DD.MMM.YYYY", "DD-MMM-YYYY", "DDMMMYY",  "DDMMMYYYY", "YYYY.MM.DD", "YYYYMMDD",
    "MM/DD/YY",    "MM/DD/YYYY",  "YY/MM/DD", "YYMMDD",    "YYYY/MM/DD"};
constexpr const char* kTimeForms[] = {"HH:MM", "HH.MM", "HHMM", "HH:MM:SS", "HH.MM.SS", "HHMMSS"};

// Entries {text, value}, the value being the position from 0.
template <std::size_t N>
void fillForms(gui::ComboBox* list, const char* const (&forms)[N]) {
  if (!list) return;
  for (std::size_t i = 0; i < N; ++i) list->addItem(forms[i], xbase::Value(double(i)));
  list->selectValue(xbase::Value(0.0));
}

// The entry whose text is `text`, else the first one.
void selectForm(gui::ComboBox* list, const std::string& text) {
  if (!list) return;
  int k = 0;
  for (int i = 0; i < list->itemCount() && k == 0; ++i)
    if (list->itemText(i) == text) k = i + 1;
  list->selectValue(xbase::Value(double(k == 0 ? 0 : k - 1)));
}

std::string selectedText(const gui::ComboBox* list) {
  return list && list->selectedIndex() >= 0 ? list->itemText(list->selectedIndex()) : std::string();
}

}  // namespace

TABQSOIMPORTFORMATING::TABQSOIMPORTFORMATING(gui::Window* owner, int id, table::DbServer* server,
                                             xbase::Value extra)
    : TABQSOIMPORTFORMATING_VO(owner, id, server, std::move(extra)) {
  fillForms(dynamic_cast<gui::ComboBox*>(control("COMBOQSOIMPDATE")), kDateForms);
  fillForms(dynamic_cast<gui::ComboBox*>(control("COMBOQSOIMPTIME")), kTimeForms);
  press("QSOIMPFIXEDRB");
  setEditText("SLEQSOIMPTZ", ",");
  setEditText("SLEQSOIMPBZ", "\"");
  setEditText("SLEQSOIMPSLINE", "1");
  setEditText("SLEQSOIMPCALLSEP", "/");
  press("QSOIMPMHZRB");
  press("QSOIMPQRGRB");
}

xbase::Symbol TABQSOIMPORTFORMATING::className() const {
  static const xbase::Symbol name("TABQSOIMPORTFORMATING");
  return name;
}

void TABQSOIMPORTFORMATING::press(const char* radio) {
  if (auto* b = dynamic_cast<gui::RadioButton*>(control(radio))) b->press();
}

std::string TABQSOIMPORTFORMATING::GETTEXTFORMAT() const {
  return checked("QSOIMPFIXEDRB") ? "Fixed" : "Variable";
}

void TABQSOIMPORTFORMATING::PUTTEXTFORMAT(const std::string& text) {
  const bool fixed = text == "FIXED";
  press(fixed ? "QSOIMPFIXEDRB" : "QSOIMPDELIRB");
  if (ImportWindow* w = importWindowOf(*this)) w->SETASCIIFIXEDSTATE(fixed);
}

std::string TABQSOIMPORTFORMATING::GETDATEFORM() const {
  return selectedText(dynamic_cast<gui::ComboBox*>(control("COMBOQSOIMPDATE")));
}

void TABQSOIMPORTFORMATING::PUTDATEFORM(const std::string& text) {
  selectForm(dynamic_cast<gui::ComboBox*>(control("COMBOQSOIMPDATE")), text);
}

std::string TABQSOIMPORTFORMATING::GETTIMEFORM() const {
  return selectedText(dynamic_cast<gui::ComboBox*>(control("COMBOQSOIMPTIME")));
}

void TABQSOIMPORTFORMATING::PUTTIMEFORM(const std::string& text) {
  selectForm(dynamic_cast<gui::ComboBox*>(control("COMBOQSOIMPTIME")), text);
}

std::string TABQSOIMPORTFORMATING::GETQRGVAL() const {
  return checked("QSOIMPMHZRB") ? "MHZ" : "KHZ";
}

void TABQSOIMPORTFORMATING::PUTQRGVAL(const std::string& text) {
  press(text == "MHZ" ? "QSOIMPMHZRB" : "QSOIMPKHZRB");
}

std::string TABQSOIMPORTFORMATING::GETTAKEQRG() const {
  return checked("QSOIMPQRGRB") ? "QRG" : "BAND";
}

void TABQSOIMPORTFORMATING::PUTTAKEQRG(const std::string& text) {
  press(text == "QRG" ? "QSOIMPQRGRB" : "QSOIMPBANDRB");
}

void TABQSOIMPORTFORMATING::DISDBFCONTROL() {
  for (const char* name :
       {"QSOIMPFIXEDRB", "QSOIMPDELIRB", "SLEQSOIMPTZ", "SLEQSOIMPBZ", "SLEQSOIMPSLINE"})
    if (gui::Window* c = control(name)) c->disable();
}

void TABQSOIMPORTFORMATING::buttonClick(gui::Window& button) {
  TABQSOIMPORTFORMATING_VO::buttonClick(button);
  const xbase::Symbol name = button.nameSymbol();
  if (name != xbase::Symbol("QSOIMPFIXEDRB") && name != xbase::Symbol("QSOIMPDELIRB")) return;
  ImportWindow* w = importWindowOf(*this);
  if (!w) return;
  w->SETASCIIFIXEDSTATE(checked("QSOIMPFIXEDRB"));
  if (TABQSOIMPORTFIELDS* fields = w->fieldsPage()) fields->SETINPUTFIELDALL();
}

void defineFormatPage() {
  using P = TABQSOIMPORTFORMATING;
  xbase::defineClass<P>("TABQSOIMPORTFORMATING")
      .inherits("TABQSOIMPORTFORMATING_VO")
      .factory(importFactory<P>())
      .method("GETTEXTFORMAT", &P::GETTEXTFORMAT)
      .method("PUTTEXTFORMAT", [](P& p, std::string t) { p.PUTTEXTFORMAT(t); })
      .access("GETDELIMITER", &P::GETDELIMITER)
      .assign("PUTDELIMITER", [](P& p, std::string t) { p.PUTDELIMITER(t); })
      .access("GETTEXTEND", &P::GETTEXTEND)
      .assign("PUTTEXTEND", [](P& p, std::string t) { p.PUTTEXTEND(t); })
      .access("GETSLINE", &P::GETSLINE)
      .assign("PUTSLINE", [](P& p, std::string t) { p.PUTSLINE(t); })
      .access("GETDATEFORM", &P::GETDATEFORM)
      .assign("PUTDATEFORM", [](P& p, std::string t) { p.PUTDATEFORM(t); })
      .access("GETTIMEFORM", &P::GETTIMEFORM)
      .assign("PUTTIMEFORM", [](P& p, std::string t) { p.PUTTIMEFORM(t); })
      .access("GETCALLSEP", &P::GETCALLSEP)
      .assign("PUTCALLSEP", [](P& p, std::string t) { p.PUTCALLSEP(t); })
      .method("GETQRGVAL", &P::GETQRGVAL)
      .method("PUTQRGVAL", [](P& p, std::string t) { p.PUTQRGVAL(t); })
      .method("GETTAKEQRG", &P::GETTAKEQRG)
      .method("PUTTAKEQRG", [](P& p, std::string t) { p.PUTTAKEQRG(t); })
      .method("DISDBFCONTROL", &P::DISDBFCONTROL);
}

}  // namespace qsoimport
