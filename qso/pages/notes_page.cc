/*
 * Ties the note editor to one callsign, kept padded in call_ as the key for reading, storing and
 * deleting. SET_TEXT has to come first: until then call_ is ten blanks, the save button is off,
 * and PBOK and PBDEL return without touching the table. Loading a note also sets the tab icon, and
 * deleting one resets it.
 */
#include "qso/pages/notes_page.h"

#include "browse/log_cell_edit.h"
#include "browse/stored_fonts.h"
#include "data/ref_notes.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/gui/multiline_edit.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/strings.h"
#include "qso/entry_form.h"
#include "qso/layouts/form_factory.h"
#include "qso/qso_page_helpers.h"

namespace qso {
namespace {
namespace notes_page {

using xbase::Value;

// A padded callsign is never an empty string, so it has to be trimmed before the test.
bool blank(const std::string& text) {
  return xbase::TRIM(text).empty();
}

}  // namespace notes_page
}  // namespace

TABQSOQSONOTIZ::TABQSOQSONOTIZ(gui::Window* owner, int id, table::DbServer* server,
                               xbase::Value extra)
    : QSOQSONOTIZ_VO(owner, id, server, std::move(extra)) {
  SETQSONOTESFONT();
  if (PBOK_BUTTON) PBOK_BUTTON->enable(false);
}

xbase::Symbol TABQSOQSONOTIZ::className() const {
  static const xbase::Symbol name("TABQSOQSONOTIZ");
  return name;
}

void TABQSOQSONOTIZ::markTab(bool hasNote) {
  // Without a form the owner is taken instead; if that leads to no entry form either, no tab is
  // marked.
  gui::Window* window = form() ? static_cast<gui::Window*>(form()) : owner();
  if (EntryForm* form = entryFormOf(window)) form->SETTABICON("TABQSOQSONOTIZ", hasNote ? 1 : 0);
}

void TABQSOQSONOTIZ::SET_TEXT(const std::string& call) {
  // Pads or cuts to ten characters: a call of six gets four trailing blanks.
  call_ = xbase::PADR(call, 10);
  const std::string note = notes_page::blank(call_) ? std::string() : data::readQsoNote(call_);
  if (QSO_NOTIZ_ED) QSO_NOTIZ_ED->setTextValue(note);
  markTab(!note.empty());
  if (PBOK_BUTTON) PBOK_BUTTON->enable(!notes_page::blank(call_));
  if (TITEL2) TITEL2->setCaption(call_);
}

void TABQSOQSONOTIZ::PBOK() {
  const std::string text = QSO_NOTIZ_ED ? QSO_NOTIZ_ED->textValue() : std::string();
  // An emptied editor stores nothing and leaves the old note in place; removing a note is the task
  // of PBDEL.
  if (text.empty() || notes_page::blank(call_)) return;
  // Has to come before the store, so that refused text never reaches the table.
  if (browse::refuseUnstorableText(*this, text)) return;
  if (data::storeQsoNote(call_, text) == data::NoteStore::kFailed)
    gui::messageBox(this, lang::text(2995), "Velmar", gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

void TABQSOQSONOTIZ::PBDEL() {
  if (notes_page::blank(call_)) return;
  if (data::deleteQsoNote(call_) == data::NoteDelete::kTableInUse) {
    // Another window holds the table: the note stays, and so does what the editor shows.
    gui::messageBox(this, lang::text(2996), "Velmar", gui::MB_OK | gui::MB_ICONEXCLAMATION);
    return;
  }
  markTab(false);
  if (QSO_NOTIZ_ED) QSO_NOTIZ_ED->setTextValue("");
}

void TABQSOQSONOTIZ::ADD_TEXT(const std::string& text) {
  if (!QSO_NOTIZ_ED) return;
  QSO_NOTIZ_ED->setTextValue(QSO_NOTIZ_ED->textValue() + "\r\n" + text);
  // EM_LINESCROLL moves relative to the current position. The full line count is enough to reach
  // the end from any line, and the edit control stops there by itself.
  QSO_NOTIZ_ED->dispatch(gui::Message{gui::EM_LINESCROLL, 0, QSO_NOTIZ_ED->lineCount()});
}

void TABQSOQSONOTIZ::SETQSONOTESFONT() {
  std::optional<settings::FontSpec> font = browse::storeFont("FONTQSONOTES");
  if (!font) return;
  // The font lives in a member because the editor is given just its handle, which must stay valid
  // as long as the editor draws with it.
  notesFont_.emplace(browse::guiFont(*font));
  if (QSO_NOTIZ_ED) QSO_NOTIZ_ED->setFont(notesFont_->handle(), true);
}

void registerNotesPageClass() {
  auto def = xbase::defineClass<TABQSOQSONOTIZ>("TABQSOQSONOTIZ");
  using P = TABQSOQSONOTIZ;
  def.inherits("QSOQSONOTIZ_VO")
      .factory(formFactory<P>())
      .method("GET_QSONOTIZ", [](P& p) -> gui::Window* { return p.GET_QSONOTIZ(); })
      .access("GET_QSONOTIZ", [](P& p) -> gui::Window* { return p.GET_QSONOTIZ(); })
      .method("SET_TEXT", &P::SET_TEXT)
      .method("PBOK", &P::PBOK)
      .method("PBDEL", &P::PBDEL)
      .method("ADD_TEXT", &P::ADD_TEXT)
      .method("SETQSONOTESFONT", &P::SETQSONOTESFONT);
}

}  // namespace qso
