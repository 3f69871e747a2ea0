/*
 * Keeps the window for booking cards in step with the current record of its server. Commands,
 * radio clicks and the search box write a field or move the record, and recordNotice brings the
 * caption, the card picture and the radio groups up to date. The letters in EQSL and GQSL depend
 * on the language set, so helpers convert both ways: state to letter for writing, letter to group
 * value for showing. The image table belongs to one window and may be null, while the background
 * flag is shared between windows.
 */
#include "qsl/qsl_eingang.h"

#include <algorithm>

#include "browse/search_box.h"
#include "browse/shell_child.h"
#include "data/qsl_image_file.h"
#include "data/table_server.h"
#include "exchange/label_run.h"
#include "exchange/qsl_states.h"
#include "framework/grid/brwbbrowser.h"
#include "framework/windows/tabstandard.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/fixed_text.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/table/notifications.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qsl/layouts/qsl_windows_vo.h"
#include "qsl/qsl_booking.h"
#include "radio/qsl_image.h"
#include "settings/settings.h"

namespace qsl {

using xbase::Symbol;
using xbase::Value;

namespace {

// The refresh notice the grid pages send to other views of the log after a cell edit.
constexpr int kNotifyLogChanged = -1;

// Set when the background picture is loaded and cleared when a card is shown. Moving through
// several QSOs without a card therefore loads the bitmap once and not at each step.
bool backgroundShown = false;

struct RadioRow {
  const char* name;
  const char* field;
  CardState state;
};
// Ties a button to the field and the state it books. buttonClick finds the clicked button here and
// enableRadios walks the same rows, so a button left out would neither book nor be switched on and
// off.
constexpr RadioRow kRadios[] = {
    {"QSLOUTSENTRB", "GQSL", CardState::kDone},      {"QSLOUTSENDRB", "GQSL", CardState::kPending},
    {"QSLOUTNORB", "GQSL", CardState::kNone},        {"QSLINRECEIVEDRB", "EQSL", CardState::kDone},
    {"QSLINAWAITEDRB", "EQSL", CardState::kPending}, {"QSLINNONERB", "EQSL", CardState::kNone},
};

int language() {
  return settings::definitions().DEF_LANGUAGE;
}

// The field decides the direction: GQSL rows take the outgoing letters, the others the incoming
// ones, both in the language set at the time of the call.
std::string letterFor(const RadioRow& r) {
  return std::string_view(r.field) == "GQSL" ? outgoingLetter(r.state, language())
                                             : incomingLetter(r.state, language());
}

}  // namespace

bool qslImageBackgroundShown() {
  return backgroundShown;
}

void setQslImageBackgroundShown(bool on) {
  backgroundShown = on;
}

// --- QSL_EINGANG_VO ---

QSL_EINGANG_VO::QSL_EINGANG_VO(gui::Window* owner)
    : QslWindow(owner, qslEingangLayout(), "BrowserQslEingangStatus") {
  // Gives the buttons of a group the strings "1", "2", "3" in the order listed. colourGroup counts
  // through the group's buttons in the same way, so the lists below must keep the order that the
  // group value functions use. A missing button takes no number, and the ones after it move up.
  auto fill = [this](const char* group, std::initializer_list<const char*> buttons) {
    auto* g = dynamic_cast<gui::RadioButtonGroup*>(layout().control(Symbol(group)));
    if (!g) return;
    std::vector<std::pair<gui::RadioButton*, Value>> pairs;
    int value = 1;
    for (const char* b : buttons)
      if (auto* rb = dynamic_cast<gui::RadioButton*>(layout().control(Symbol(b))))
        pairs.emplace_back(rb, Value(std::to_string(value++)));
    g->fillUsing(pairs);
  };
  fill("QSLOUTRBG", {"QSLOUTSENTRB", "QSLOUTSENDRB", "QSLOUTNORB"});
  fill("QSLINRBG", {"QSLINRECEIVEDRB", "QSLINAWAITEDRB", "QSLINNONERB"});
}

xbase::Symbol QSL_EINGANG_VO::className() const {
  static const Symbol name("QSL_EINGANG_VO");
  return name;
}

// --- QSL_EINGANG ---

QSL_EINGANG::QSL_EINGANG(gui::Window* owner) : QSL_EINGANG_VO(owner) {
  QSLCALLSIGN.clear();
  // The picture table is optional. Without the file, or when the table does not open, imageTable_
  // stays null and the window works without the card search.
  if (os::fileExists(data::programFolder() + "qslimage.dbf")) {
    imageTable_ = std::make_unique<data::QSLIMAGEFILE>();
    if (!imageTable_->used()) imageTable_.reset();
  }
  if (gui::Window* b = layout().control(Symbol("QSLIMGPB"))) b->setCaption("Qsl\r\nImg");
  CREATETOOLBARCONTROLS();
  enableItems({"QSLSELECTQSO",          "QSLUNSELECTQSO",          "_QSLSTATUSEQSL_E",
               "_QSLSTATUSEQSL_J",      "_QSLSTATUSEQSL_N",        "_QSLSTATUSGQSLN",
               "_QSLSTATUSGQSLJ",       "_QSLSTATUSGQSLA",         "_QSL_DRUCK_MARKED",
               "_QSL_DRUCK_ALL",        "_QSL_DRUCK_BURO",         "_QSL_DRUCK_DIRECT",
               "_QSL_DRUCK_ELECTRONIC", "_QSL_MULTI_DRUCK_MARKED", "_QSL_MULTI_DRUCK_ALL",
               "_QSL_MULTI_DRUCK_BURO", "_QSL_MULTI_DRUCK_DIRECT", "_QSL_MULTI_DRUCK_ELECTRONIC",
               "_QSL_LIST_MARKED",      "_QSL_LIST_ALL",           "_QSL_LIST_BURO",
               "_QSL_LIST_DIRECT",      "_QSL_LIST_ELECTRONIC",    "_QSL_ADIF_MARKED",
               "_QSL_ADIF_ALL",         "_QSL_DRUCK_BLANKO",       "_QSL_MULTI_DRUCK_BLANKO"});
  // The grid lies on a page, so pageGrid can find it only once the pages are added. showStates
  // comes last and sets the radio groups for the first QSO without waiting for a notice.
  addPages("TABQSLEINGANGBROWSE");
  resized();
  if (framework::BRWBBROWSER* g = pageGrid()) g->setFocus();
  showStates();
}

QSL_EINGANG::~QSL_EINGANG() = default;

xbase::Symbol QSL_EINGANG::className() const {
  static const Symbol name("QSL_EINGANG");
  return name;
}

// Without a toolbar both pointers stay null, which is why the search methods below test them
// before use.
void QSL_EINGANG::CREATETOOLBARCONTROLS() {
  if (!toolBar_) return;
  const browse::ToolbarSearch search = browse::addToolbarSearch(*toolBar_, 200, 2227, -1);
  label_ = search.label;
  search_ = search.box;
}

// Leaves the cursor in the box with the whole text selected, so the next key typed replaces the
// old search.
void QSL_EINGANG::DATENSATZSUCHE() {
  if (!search_) return;
  search_->setFocusSelect(gui::Edit::FocusSelect::kAll);
  search_->setFocus();
  search_->setSelection({0, int(search_->currentText().size())});
}

// The browse page calls this when it leaves callsign order, as typed callsigns could not be sought
// then.
void QSL_EINGANG::DISSLE() {
  for (gui::Window* w : {static_cast<gui::Window*>(search_), label_}) {
    if (!w) continue;
    w->disable();
    w->show(gui::SW_HIDE);
  }
}

void QSL_EINGANG::ENASLE() {
  for (gui::Window* w : {static_cast<gui::Window*>(search_), label_}) {
    if (!w) continue;
    w->enable();
    // SW_SHOWNA shows the control without activating it, so bringing the box back does not pull
    // the user out of the grid.
    w->show(gui::SW_SHOWNA);
  }
}

void QSL_EINGANG::CLEARSLE() {
  if (search_) search_->setText("");
}

// Follows the typed text with a seek in the server's current order. Changes in other edits end
// after the base class call, and so does typing while no table is open.
void QSL_EINGANG::editChange(gui::Window& edit) {
  QSL_EINGANG_VO::editChange(edit);
  if (&edit != search_) return;
  table::DbServer* s = server();
  if (!s || !s->used()) return;
  // The views are held still during the seek; on a miss the QSO stays.
  s->suspendNotification();
  // The record number is kept because a failed seek may leave the table on another record.
  const std::uint32_t before = s->recNo();
  const bool found = s->seek(Value(search_->currentText()), false);
  if (!found) s->goTo(before);
  s->resetNotification();
  browse::setShellMessage(owner(), found ? " " : lang::text(2242));
  // The seek ran with notices suspended, so a hit has to be announced by hand. A miss sends
  // nothing, since the record is back where it was.
  if (found) s->notify(table::kNotifyRecordChange);
  // recordNotice gives the focus to a visible grid, so the box takes it back here. The cursor goes
  // behind the last character; with the text left selected, the next key would wipe what was
  // typed.
  search_->setFocus();
  const int end = int(search_->currentText().size());
  search_->setSelection({end, end});
}

// The six commands differ in field and state alone. For EQSL the endings E, J and N book done,
// pending and none; for GQSL they are A, J and N. The endings are fixed names, while the letter
// stored follows the language.
void QSL_EINGANG::_QSLSTATUSEQSL_E() {
  putField("EQSL", incomingLetter(CardState::kDone, language()));
}
void QSL_EINGANG::_QSLSTATUSEQSL_J() {
  putField("EQSL", incomingLetter(CardState::kPending, language()));
}
void QSL_EINGANG::_QSLSTATUSEQSL_N() {
  putField("EQSL", incomingLetter(CardState::kNone, language()));
}
void QSL_EINGANG::_QSLSTATUSGQSLA() {
  putField("GQSL", outgoingLetter(CardState::kDone, language()));
}
void QSL_EINGANG::_QSLSTATUSGQSLJ() {
  putField("GQSL", outgoingLetter(CardState::kPending, language()));
}
void QSL_EINGANG::_QSLSTATUSGQSLN() {
  putField("GQSL", outgoingLetter(CardState::kNone, language()));
}

void QSL_EINGANG::_QSL_FINDCALLBOOK() {
  if (!settings::definitions().DEF_CD_NOT_USED) QslWindow::_QSL_FINDCALLBOOK();
}

void QSL_EINGANG::writeCaption() {
  setCaption(incomingCaption(lang::textOr(1282, "QSL Eingang"), GETMARKEDQSO()));
}

// `chosen` is the group value of one button, counted from 1. With "2" the second button is set and
// turns red and the others turn black. An empty string matches no count, so the whole group turns
// black.
void QSL_EINGANG::colourGroup(const char* group, const std::string& chosen) {
  auto* g = dynamic_cast<gui::RadioButtonGroup*>(layout().control(Symbol(group)));
  if (!g) return;
  // A letter of no state (a blank) chooses no button, rather than leaving the last QSO's.
  if (chosen.empty())
    for (gui::RadioButton* b : g->buttons()) b->setCheckState(gui::BST_UNCHECKED);
  else
    g->setValue(Value(chosen));
  const std::uint32_t red = gui::predefinedColor(gui::COLORRED).value;
  const std::uint32_t black = gui::predefinedColor(gui::COLORBLACK).value;
  int value = 1;
  for (gui::RadioButton* b : g->buttons())
    b->setTextColor(std::to_string(value++) == chosen ? red : black);
}

// At end of file, or without an open table, there is no letter to read and the groups stay as they
// are.
void QSL_EINGANG::showStates() {
  table::DbServer* s = server();
  if (!s || !s->used() || s->eof()) return;
  colourGroup("QSLINRBG", incomingGroupValue(fieldText("EQSL")));
  colourGroup("QSLOUTRBG", outgoingGroupValue(fieldText("GQSL")));
}

void QSL_EINGANG::enableRadios(bool on) {
  for (const RadioRow& r : kRadios)
    if (gui::Window* b = layout().control(Symbol(r.name))) b->enable(on);
}

// Sorts the notices into two kinds. A field or file change touches the radio groups alone, so
// booking a state neither moves the focus nor looks up the picture again. A move or a refresh goes
// through the whole window, and other codes are ignored.
void QSL_EINGANG::recordNotice(int code) {
  // A status command, a put from a look-up or a pass over the log (the booking of printed cards,
  // unmarking): the radio groups show the QSO's letters as they are now.
  if (code == table::kNotifyFieldChange || code == table::kNotifyFileChange) {
    showStates();
    return;
  }
  const bool moved = code == table::kNotifyRecordChange || code == table::kNotifyGoTop ||
                     code == table::kNotifyGoBottom;
  const bool refresh = code == kNotifyLogChanged;
  if (!moved && !refresh) return;
  writeCaption();
  if (imageTable_) {
    // The seek decides whether the picture button can be used for this QSO. DISPLAYQSLIMAGE seeks
    // again for itself, because it can also be called by name with another key.
    const std::string key =
        cardImageKey(fieldText("PREFIX"), fieldText("CALLSIGN"), fieldText("SUFFIX"));
    const bool found = imageTable_->seek(Value(data::qslImageKey(key)), false);
    if (gui::Window* b = layout().control(Symbol("QSLIMGPB"))) b->enable(found);
    DISPLAYQSLIMAGE(key);
  }
  gui::Window* form = tabPage(2);
  const bool formShown = form && form->isVisible();
  // The radio buttons are off while the groups are set and the focus moves. The test at the end of
  // the method must stay the same as this one, or the buttons would remain disabled.
  if (formShown && refresh) enableRadios(false);
  showStates();
  // What the callbook window shows belongs to the QSO just left. After a move its fields are
  // cleared and the two PUSH_CB buttons go off; a mere refresh keeps them.
  if (moved && callbookWindow()) {
    xbase::sendIfPresent(*callbookWindow(), Symbol("CLR_CD_FIELDS"));
    for (const char* name : {"PUSH_CB_SEL", "PUSH_CB_ALL"})
      if (gui::Window* b = layout().control(Symbol(name))) b->disable();
  }
  if (gui::Window* grid = tabPage(1); grid && grid->isVisible())
    if (framework::BRWBBROWSER* g = pageGrid()) g->setFocus();
  if (formShown && refresh) enableRadios(true);
}

void QSL_EINGANG::buttonClick(gui::Window& button) {
  QSL_EINGANG_VO::buttonClick(button);
  for (const RadioRow& r : kRadios) {
    // A button found in no row books nothing; the base class and the focus change below are all it
    // gets.
    if (button.nameSymbol() != Symbol(r.name)) continue;
    const std::string letter = letterFor(r);
    putField(r.field, letter);
    const bool outgoing = std::string_view(r.field) == "GQSL";
    // The group is coloured from the letter just written, through the same conversion that
    // showStates uses for a stored letter.
    colourGroup(outgoing ? "QSLOUTRBG" : "QSLINRBG",
                outgoing ? outgoingGroupValue(letter) : incomingGroupValue(letter));
  }
  if (framework::BRWBBROWSER* g = pageGrid()) g->setFocus();
}

void QSL_EINGANG::QSLIMGPB() {
  const std::string key =
      cardImageKey(fieldText("PREFIX"), fieldText("CALLSIGN"), fieldText("SUFFIX"));
  // The owner is asked for a viewer only when none is open, so repeated clicks use the one already
  // there.
  if (owner() && !browse::shellChild(owner(), Symbol("QSLIMAGE")))
    xbase::sendIfPresent(*owner(), Symbol("_QSLIMAGE"));
  // This is the free function in radio, not the member of the same name below.
  radio::DISPLAYQSLIMAGE(key);
  setFocus();
}

// Updates a viewer that is already open and never opens one. Without a viewer or an image table it
// returns at once, so recordNotice can call it at each move.
void QSL_EINGANG::DISPLAYQSLIMAGE(const std::string& key) {
  gui::Window* viewerWindow = browse::shellChild(owner(), Symbol("QSLIMAGE"));
  auto* viewer = dynamic_cast<radio::QslImageDisplay*>(viewerWindow);
  if (!viewer || !imageTable_) return;
  if (imageTable_->seek(Value(data::qslImageKey(key)), false)) {
    // Path and file name are joined as they are, so DEF_QSLIMG_PATH has to end with a separator.
    // Both are trimmed because table text may be padded with blanks.
    const std::string file = xbase::TRIM(settings::definitions().DEF_QSLIMG_PATH) +
                             xbase::TRIM(imageTable_->fieldGet(Value("FILENAME")).asString());
    viewer->SETFILENAME(file);
    backgroundShown = false;
    std::string shown = key;
    // The key has '-' where the caption shows '/': "AB-CD" is displayed as "AB/CD".
    std::replace(shown.begin(), shown.end(), '-', '/');
    viewer->setCaption("QSL Image - Callsign: " + shown);
  } else if (!backgroundShown) {
    viewer->SETFILENAME(data::programFolder() + "velmarbg.bmp");
    backgroundShown = true;
    viewer->setCaption("QSL Image");
  }
}

// Returns without booking when the log is not open or printedCarries turns down QSLCALLSIGN for
// this sort table.
void QSL_EINGANG::UPDATEGQSL(table::DbServer& sortTable) {
  table::DbServer* log = server();
  if (!log || !log->used() || !printedCarries(sortTable, QSLCALLSIGN)) return;
  // The order in force is noted by name and handed over so that it can be restored after the
  // booking. A log without a named order passes 0, the number for record order.
  const Value order = log->orderInfo(table::DBOI_NAME);
  bookPrintedInView(*log, sortTable, QSLCALLSIGN, outgoingLetter(CardState::kDone, language()),
                    order.isString() && !order.asString().empty() ? order : Value(0.0));
}

bool QSL_EINGANG::queryClose() {
  closeAll();
  if (imageTable_ && imageTable_->used()) imageTable_->close();
  return QSL_EINGANG_VO::queryClose();
}

}  // namespace qsl
