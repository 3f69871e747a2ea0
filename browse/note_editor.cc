/*
 * Builds the window for one callsign's QSO note and moves the text between its edit control and
 * the notes table. setText fixes the padded callsign that save and remove later use as the key, so
 * both do nothing until a callsign has been set. When the table refuses either of them,
 * openFailure tries to open it again to find the cause for the message. On closing, the window
 * first notifies the log editor, then lets its base class decide.
 */
#include "browse/note_editor.h"

#include "browse/shell_child.h"
#include "browse/stored_fonts.h"
#include "data/ref_notes.h"
#include "framework/icons.h"
#include "platform/gui/control.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/message_box.h"
#include "platform/gui/owner_alignment.h"
#include "platform/lang/texts.h"
#include "platform/xbase/error.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "settings/config_file.h"

namespace browse {

namespace {
namespace note_editor {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kButtonFont{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};

// The code below finds these controls by their name strings and skips an action when the lookup
// gives nothing, so a renamed control fails silently. ES_WANTRETURN makes Enter start a new line
// in the note instead of pressing a default button.
constexpr gui::ControlSpec kControls[] = {
    rows::edit(
        "MULTILINEEDIT", "LE_NOTIZ_MLE", 100, {6, 6, 407, 141},
        {.style = gui::WS_TABSTOP | gui::ES_MULTILINE | gui::ES_WANTRETURN | gui::ES_AUTOVSCROLL,
         .font = {.face = "Courier New", .points = 8, .weight = gui::FW_BOLD},
         .ownerAlignment = gui::kFollowOwnerSize}),
    rows::pushButton("LE_NOTIZ_PB", 101, {333, 153, 80, 13}, 1229, "&Save",
                     {.style = gui::WS_TABSTOP,
                      .font = kButtonFont,
                      .ownerAlignment = gui::kFollowOwnerCorner,
                      .tooltip = "Save QSO notes"}),
    rows::pushButton("LE_PBDEL", 102, {6, 153, 80, 13}, 1868, "&Löschen",
                     {.style = gui::WS_TABSTOP,
                      .font = kButtonFont,
                      .ownerAlignment = gui::kFollowOwnerBottom,
                      .tooltip = "Delete QSO notes"}),
};
constexpr gui::LayoutSpec kLayout{.name = "le_notiz_vo",
                                  .dlu = {418, 171},
                                  .textId = 1228,
                                  .caption = "QSO-Notiz für: ",
                                  .font = {.face = "MS Sans Serif", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedNoteEditor{&kLayout};

// Must equal the length of the blank noteCall_ that QsoNoteText starts with.
constexpr std::size_t kCallWidth = 10;

// Why the notes table cannot be opened at all (a missing or damaged memo file), "" when it opens:
// a store or delete that failed is told with its real cause, not as another window's hold.
std::string openFailure() {
  // A probe only: the server is local, so it is gone again when the function returns.
  data::QSONOTIZ notes;
  if (notes.used()) return {};
  const xbase::Error* why = notes.status();
  // The "?" stands in for an error without a description, because callers read an empty result as
  // "the table opens".
  return why && !why->description.empty() ? why->description : std::string("?");
}

}  // namespace note_editor
}  // namespace

LE_NOTIZ_VO::LE_NOTIZ_VO(gui::Window* owner) : DTAWINDOW(owner, &note_editor::kLayout) {
  setCaption(layout().caption());
  setIcon(framework::VELAICON());
  if (auto* editor = dynamic_cast<gui::Control*>(control("LE_NOTIZ_MLE"))) {
    editor->setTextColor(gui::predefinedColor(gui::COLORBLACK).value);
    editor->setBackground(gui::predefinedColor(gui::COLORWHITE).value);
  }
}

xbase::Symbol LE_NOTIZ_VO::className() const {
  static const xbase::Symbol name("LE_NOTIZ_VO");
  return name;
}

LE_NOTIZ::LE_NOTIZ(gui::Window* owner) : LE_NOTIZ_VO(owner) {
  // The size the layout opens with becomes the smallest one, so the buttons cannot be squeezed
  // into the text.
  setMinSize(size());
  // Works here because notes_ and the controls already exist when the constructor body runs.
  SETQSONOTESFONT();
}

xbase::Symbol LE_NOTIZ::className() const {
  static const xbase::Symbol name("LE_NOTIZ");
  return name;
}

gui::Window* QsoNoteText::control(const char* name) const {
  return window_.layout().control(xbase::Symbol(name));
}

std::string QsoNoteText::text() const {
  // A missing edit control reads as empty text, which save() then treats as nothing to store.
  auto* editor = dynamic_cast<gui::Edit*>(control(edit_));
  return editor ? editor->currentText() : std::string();
}

void QsoNoteText::enableSave(bool on) {
  if (gui::Window* save = control(save_)) save->enable(on);
}

void QsoNoteText::setText(const std::string& text, const std::string& callsign) {
  if (auto* editor = dynamic_cast<gui::Edit*>(control(edit_))) editor->setText(text);
  // The key has the table's fixed width: "DL1ABC" is kept with four blanks behind it. The caption
  // below uses the trimmed form.
  noteCall_ = xbase::PADR(callsign, note_editor::kCallWidth);
  window_.setCaption(window_.caption() + " " + xbase::TRIM(callsign));
}

void QsoNoteText::save() {
  const std::string note = text();
  // Leaves without a message, before the table is touched. The callsign is trimmed for the test
  // because an unset key is ten blanks, not an empty string.
  if (note.empty() || xbase::TRIM(noteCall_).empty()) return;
  // Stored, a character outside the table's Windows-1252 would become "?".
  if (const std::string c = settings::unstorableCharacter(note); !c.empty()) {
    gui::messageBox(
        &window_,
        lang::pick("Das Zeichen \"" + c +
                       "\" kann die QSO-Notiz nicht aufnehmen. Die Notiz wurde "
                       "nicht gespeichert.",
                   "The QSO note cannot hold the character \"" + c + "\". The note was not saved."),
        "VELMAR", gui::MB_OK | gui::MB_ICONEXCLAMATION);
    return;
  }
  if (data::storeQsoNote(noteCall_, note) == data::NoteStore::kFailed) {
    // Asked only after the failure. With a reason the message reads ": reason.", and when the
    // table opens by now it just ends with a full stop.
    const std::string why = note_editor::openFailure();
    gui::messageBox(&window_,
                    lang::pick("Die QSO-Notiz konnte nicht gespeichert werden",
                               "The QSO note could not be saved") +
                        (why.empty() ? std::string(".") : ": " + why + "."),
                    "VELMAR", gui::MB_OK | gui::MB_ICONEXCLAMATION);
  }
}

void QsoNoteText::remove() {
  if (xbase::TRIM(noteCall_).empty()) return;
  if (data::deleteQsoNote(noteCall_) == data::NoteDelete::kTableInUse) {
    // kTableInUse alone does not settle the wording: an empty reason means the table can be
    // opened, so another window's hold is reported, while a reason means that opening itself
    // failed.
    const std::string why = note_editor::openFailure();
    gui::messageBox(
        &window_,
        why.empty()
            ? lang::pick("Die QSO-Notizen sind in einem anderen Fenster geöffnet. Die "
                         "Notiz wurde nicht gelöscht.",
                         "The QSO notes are open in another window. The note was not "
                         "deleted.")
            : lang::pick("Die QSO-Notizen können nicht geöffnet werden (" + why +
                             "). Die Notiz wurde nicht gelöscht.",
                         "The QSO notes cannot be opened (" + why + "). The note was not deleted."),
        "VELMAR", gui::MB_OK | gui::MB_ICONEXCLAMATION);
    return;
  }
  // Reached for every result other than kTableInUse. noteCall_ stays as it is, so a new text can
  // be saved for the same callsign straight away.
  if (auto* editor = dynamic_cast<gui::Edit*>(control(edit_))) editor->setText("");
}

void QsoNoteText::applyFont() {
  std::optional<settings::FontSpec> font = storeFont("FONTQSONOTES");
  // Without a stored font the edit control keeps the one from its layout.
  if (!font) return;
  notesFont_.emplace(guiFont(*font));
  if (auto* editor = dynamic_cast<gui::Control*>(control(edit_)))
    editor->setFont(notesFont_->handle(), true);
}

bool LE_NOTIZ::queryClose() {
  // DELLENOTIZ is sent by name, and only when the owner has a LOGEDIT child. It goes out before
  // the base class is asked, while this window still exists.
  if (gui::Window* editor = shellChild(owner(), xbase::Symbol("LOGEDIT")))
    xbase::sendIfPresent(*editor, xbase::Symbol("DELLENOTIZ"));
  return LE_NOTIZ_VO::queryClose();
}

}  // namespace browse
