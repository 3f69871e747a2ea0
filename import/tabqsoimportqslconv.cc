#include "import/tabqsoimportqslconv.h"

#include "import/layouts/layout_rows.h"
#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/gui/edit.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"

namespace qsoimport {
namespace {

bool qslConvInGerman() {
  return settings::definitions().DEF_LANGUAGE == 1;
}

// A default-state list: its entries' texts by language, the letters of entries 2 and 3 by
// language (German first), and the letters that select entries 2 and 3.
struct StateList {
  const char* control;
  const char* texts[2][3];  // German, English
  const char* awaited[2];
  const char* done[2];
};

constexpr StateList kIncoming{"EQSLCB",
                              {{"keine", "erwartet", "empfangen"}, {"none", "await", "received"}},
                              {"J", "Y"},
                              {"E", "R"}};
constexpr StateList kOutgoing{"GQSLCB",
                              {{"keine", "senden", "abgeschickt"}, {"none", "send", "sent"}},
                              {"J", "Y"},
                              {"A", "S"}};

std::string letterOf(const gui::ComboBox* list, const StateList& states) {
  if (!list || list->selectedIndex() < 0) return {};
  const xbase::Value v = list->itemValue(list->selectedIndex());
  const int value = v.isNumber() ? int(v.asNumber()) : 0;
  const int lang = qslConvInGerman() ? 0 : 1;
  if (value == 2) return states.awaited[lang];
  if (value == 3) return states.done[lang];
  return value == 1 ? "N" : "";
}

void selectLetter(gui::ComboBox* list, const StateList& states, const std::string& letter) {
  if (!list) return;
  int value = 1;
  if (letter == states.awaited[0] || letter == states.awaited[1]) value = 2;
  if (letter == states.done[0] || letter == states.done[1]) value = 3;
  list->selectValue(xbase::Value(double(value)));
}

}  // namespace

TABQSOIMPORTQSLCONV::TABQSOIMPORTQSLCONV(gui::Window* owner, int id, table::DbServer* server,
                                         xbase::Value extra)
    : TABQSOIMPORTQSLCONV_VO(owner, id, server, std::move(extra)) {
  const bool de = qslConvInGerman();
  setEditText("SLEQSOIMPEQSLE", de ? "E" : "R");
  setEditText("SLEQSOIMPEQSLJ", de ? "J" : "Y");
  setEditText("SLEQSOIMPEQSLN", "N");
  setEditText("SLEQSOIMPGQSLA", de ? "A" : "S");
  setEditText("SLEQSOIMPGQSLJ", de ? "J" : "Y");
  setEditText("SLEQSOIMPGQSLN", "N");
  setEditText("SLEQSOIMPPOWER", "100 ");
  setEditText("SLEQSOIMPRIG", "A   ");
  setEditText("SLEQSOIMPHOMEQTH", "1 ");
  for (const StateList* states : {&kIncoming, &kOutgoing}) {
    auto* list = dynamic_cast<gui::ComboBox*>(control(states->control));
    if (!list) continue;
    for (int i = 0; i < 3; ++i) list->addItem(states->texts[de ? 0 : 1][i], xbase::Value(i + 1.0));
    list->selectValue(xbase::Value(1.0));
  }
}

xbase::Symbol TABQSOIMPORTQSLCONV::className() const {
  static const xbase::Symbol name("TABQSOIMPORTQSLCONV");
  return name;
}

std::string TABQSOIMPORTQSLCONV::qslCharacter(const char* edit) const {
  return xbase::RTRIM(editText(std::string("SLEQSOIMP") + edit));
}

void TABQSOIMPORTQSLCONV::setQslCharacter(const char* edit, const std::string& value) {
  setEditText(std::string("SLEQSOIMP") + edit, value);
}

std::string TABQSOIMPORTQSLCONV::GETEQSL() const {
  return letterOf(dynamic_cast<gui::ComboBox*>(control("EQSLCB")), kIncoming);
}

std::string TABQSOIMPORTQSLCONV::GETGQSL() const {
  return letterOf(dynamic_cast<gui::ComboBox*>(control("GQSLCB")), kOutgoing);
}

void TABQSOIMPORTQSLCONV::PUTEQSL(const std::string& letter) {
  selectLetter(dynamic_cast<gui::ComboBox*>(control("EQSLCB")), kIncoming, letter);
}

void TABQSOIMPORTQSLCONV::PUTGQSL(const std::string& letter) {
  selectLetter(dynamic_cast<gui::ComboBox*>(control("GQSLCB")), kOutgoing, letter);
}

void TABQSOIMPORTQSLCONV::SETADIFQSLMODE() {
  setEditText("SLEQSOIMPEQSLE", "Y");
  setEditText("SLEQSOIMPEQSLJ", "R");
  setEditText("SLEQSOIMPGQSLA", "Y");
  setEditText("SLEQSOIMPGQSLJ", "R");
  for (const char* name : {"QSLINCONTEST", "QSLOUTCONTEST"}) {
    auto* box = dynamic_cast<gui::Button*>(control(name));
    if (!box) continue;
    box->enable();
    box->setCheckState(gui::BST_CHECKED);
  }
}

void defineQslConversionPage() {
  using P = TABQSOIMPORTQSLCONV;
  auto def = xbase::defineClass<P>("TABQSOIMPORTQSLCONV");
  def.inherits("TABQSOIMPORTQSLCONV_VO")
      .factory(importFactory<P>())
      .access("GETPOWER", &P::GETPOWER)
      .access("GETRIG", &P::GETRIG)
      .access("GETHOMEQTH", &P::GETHOMEQTH)
      .access("GETMODE", &P::GETMODE)
      .assign("PUTPOWER", [](P& p, std::string t) { p.PUTPOWER(t); })
      .assign("PUTRIG", [](P& p, std::string t) { p.PUTRIG(t); })
      .assign("PUTHOMEQTH", [](P& p, std::string t) { p.PUTHOMEQTH(t); })
      .assign("PUTMODE", [](P& p, std::string t) { p.PUTMODE(t); })
      .access("GETEQSL", &P::GETEQSL)
      .access("GETGQSL", &P::GETGQSL)
      .assign("PUTEQSL", [](P& p, std::string t) { p.PUTEQSL(t); })
      .assign("PUTGQSL", [](P& p, std::string t) { p.PUTGQSL(t); })
      .access("GETRECQSLCONTESTMODE", &P::GETRECQSLCONTESTMODE)
      .access("GETSENTQSLCONTESTMODE", &P::GETSENTQSLCONTESTMODE)
      .method("SETADIFQSLMODE", &P::SETADIFQSLMODE);
  for (const char* letters : {"EQSLE", "EQSLJ", "EQSLN", "GQSLA", "GQSLJ", "GQSLN"}) {
    def.access(std::string("GET") + letters, [letters](P& p) { return p.qslCharacter(letters); });
    def.assign(std::string("PUT") + letters,
               [letters](P& p, std::string t) { p.setQslCharacter(letters, t); });
  }
}

}  // namespace qsoimport
