/*
 * Checks, normalises and stores what the operator types into a grid cell of the log. LOGCELLEDIT
 * handles each stage of an edit: creation sets the picture, showing places the caret, take-over
 * runs the refuse checks and settles the band, and storing commits the record and tells other
 * windows. A refuse function that returns true has already shown its message. Windows, tab pages
 * and servers are looked up by name, and a missing one gives null, so that its step is skipped.
 */
#include "browse/log_cell_edit.h"

#include <algorithm>
#include <string>

#include "browse/shell_child.h"
#include "platform/grid/column.h"
#include "platform/grid/edit_control.h"
#include "platform/grid/grid.h"
#include "platform/gui/data_window.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/gui/window.h"
#include "platform/lang/texts.h"
#include "platform/table/dbserver.h"
#include "platform/table/fieldspec.h"
#include "platform/table/notifications.h"
#include "platform/xbase/date.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/packet_dxcc.h"

namespace browse {

using xbase::Symbol;
using xbase::Value;

namespace {

// "The log changed" as the program tells a server's views.
constexpr int kNotifyLogChanged = -1;

std::string fieldText(table::DbServer& log, const char* field) {
  return log.fieldGet(Value(field)).asString();
}

}  // namespace

bool refuseUnreadableDate(gui::Window& owner, table::DbServer& log, const Symbol& field,
                          const std::string& text) {
  const Value type = log.fieldInfo(table::DBS_TYPE, Value(field));
  // Only date fields are checked; a field whose type does not come back as text passes here.
  if (!type.isString() || type.asString() != "D") return false;
  if (!xbase::namesNoDay(text)) return false;
  gui::messageBox(&owner,
                  lang::pick("Kein gültiges Datum: ", "Not a valid date: ") + xbase::TRIM(text) +
                      lang::pick(". Das QSO behält sein Datum.", ". The QSO keeps its date."),
                  "Velmar", gui::MB_OK | gui::MB_ICONEXCLAMATION);
  return true;
}

// Looks at the text alone, whatever the field's type, so a caller without a field or server can
// use it too.
bool refuseUnstorableText(gui::Window& owner, const std::string& text) {
  const std::string c = settings::unstorableCharacter(text);
  if (c.empty()) return false;
  gui::messageBox(
      &owner,
      lang::pick("Das Zeichen \"" + c +
                     "\" kann die Tabelle nicht aufnehmen. Der Wert bleibt, wie er war.",
                 "The table cannot hold the character \"" + c + "\". The value stays as it was."),
      "Velmar", gui::MB_OK | gui::MB_ICONEXCLAMATION);
  return true;
}

namespace {

// A number as a grid cell takes it: an optional sign, digits and at most one decimal point or
// comma, blanks around.
bool isNumberText(std::string_view text) {
  const std::string t = xbase::ALLTRIM(text);
  std::size_t i = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digits = true;
    } else if ((t[i] == '.' || t[i] == ',') && !point) {
      // One flag serves both separators, so "1,5" passes but "1.234,5" is refused at the comma.
      point = true;
    } else {
      return false;
    }
  }
  // A sign or separator alone reaches this point without a digit: "-" and "," are no numbers,
  // while ",5" is one.
  return digits;
}

// Zero also stands for an answer that is not a number. refuseUnfittingText then skips the check
// for a width and assumes a whole number for the decimals.
int fieldNumber(table::DbServer& table, int kind, const Symbol& field) {
  const Value v = table.fieldInfo(kind, Value(field));
  return v.isNumber() ? int(v.asNumber()) : 0;
}

}  // namespace

bool refuseUnfittingText(gui::Window& owner, table::DbServer& table, const Symbol& field,
                         const std::string& text) {
  const Value type = table.fieldInfo(table::DBS_TYPE, Value(field));
  // A blank text always passes, so a cell can be emptied whatever its type.
  if (!type.isString() || xbase::TRIM(text).empty()) return false;
  const int width = fieldNumber(table, table::DBS_LEN, field);
  if (width <= 0) return false;
  std::string why;
  if (type.asString() == "C") {
    // Trailing blanks do not count against the width: "ABC  " fits a field of three characters.
    const int length = xbase::LEN(xbase::RTRIM(text));
    if (length <= width) return false;
    why = lang::pick("Das Feld " + std::string(field.name()) + " fasst " + std::to_string(width) +
                         " Zeichen, der Text hat " + std::to_string(length) + ".",
                     "The field " + std::string(field.name()) + " holds " + std::to_string(width) +
                         " characters; the text has " + std::to_string(length) + ".");
  } else if (type.asString() == "N") {
    const int decimals = fieldNumber(table, table::DBS_DEC, field);
    // The form is tested first because VAL reads only the leading number and would turn "12abc"
    // into 12. STR then fills its result with asterisks when the number does not fit: "12345,6" in
    // a field of width 4 already needs five places before the point, so it is refused.
    if (isNumberText(text) &&
        xbase::STR(xbase::VAL(xbase::STRTRAN(text, ",", ".")), width, decimals).find('*') ==
            std::string::npos)
      return false;
    why = lang::pick("Das Feld " + std::string(field.name()) + " fasst eine Zahl von höchstens " +
                         std::to_string(width) + " Stellen: " + xbase::TRIM(text) + ".",
                     "The field " + std::string(field.name()) + " holds a number of at most " +
                         std::to_string(width) + " places: " + xbase::TRIM(text) + ".");
  } else {
    return false;
  }
  gui::messageBox(&owner,
                  why + lang::pick(" Der Wert bleibt, wie er war.", " The value stays as it was."),
                  "Velmar", gui::MB_OK | gui::MB_ICONEXCLAMATION);
  return true;
}

bool refuseCellText(gui::Window& owner, table::DbServer& table, const Symbol& field,
                    const std::string& text) {
  // The checks stop at the first refusal, so the operator sees at most one message for a text.
  return refuseUnreadableDate(owner, table, field, text) || refuseUnstorableText(owner, text) ||
         refuseUnfittingText(owner, table, field, text);
}

// Takes null and returns null, as tabPageOf does, and showLogChange accepts null. The three can
// therefore be chained without tests in between; a SERVER that is no table server also gives null.
table::DbServer* serverOf(xbase::Object* holder) {
  static const Symbol name("SERVER");
  if (!holder || !xbase::hasAccess(*holder, name)) return nullptr;
  const Value server = xbase::get(*holder, name);
  return server.isObject() ? dynamic_cast<table::DbServer*>(server.asObject()) : nullptr;
}

xbase::Object* tabPageOf(gui::Window* window, int n) {
  static const Symbol pages("GETTABPAGES");
  if (!window || !xbase::hasAccess(*window, pages)) return nullptr;
  const Value v = xbase::get(*window, pages);
  // Pages count from 1; a number outside the array gives null.
  if (!v.isArray() || n < 1 || int(v.asArray().size()) < n) return nullptr;
  const Value& page = v.asArray().at(std::size_t(n));
  return page.isObject() ? page.asObject() : nullptr;
}

std::string cellPicture(const table::DbServer& server, std::string_view field) {
  const xbase::Value type = server.fieldInfo(table::DBS_TYPE, xbase::Value(std::string(field)));
  // Only character and numeric fields get a picture; for other types the result is empty.
  if (!type.isString() || (type.asString() != "C" && type.asString() != "N")) return {};
  const xbase::Array specs = server.fieldSpecs();
  for (std::size_t i = 1; i <= specs.size(); ++i) {
    const xbase::Array& pair = specs.at(i).asArray();
    if (pair.at(1).asSymbol() != xbase::Symbol(field)) continue;
    auto* spec = pair.at(2).objectAs<table::FieldSpecification>();
    return spec ? spec->picture() : std::string();
  }
  return {};
}

void showLogChange(table::DbServer* log) {
  if (!log || !log->used()) return;
  log->notify(kNotifyLogChanged);
  log->refresh();
  log->notify(table::kNotifyFileChange);
}

std::string frequencyWithPoint(std::string_view typed) {
  return xbase::STRTRAN(std::string(typed), ",", ".");
}

int putBandOf(table::DbServer& log, std::string_view frequency, bool typed) {
  const std::string freq = xbase::TRIM(frequency);
  const int band = radio::velBands().GETBAND(freq);
  // A changed frequency always writes its band, even 0 for none found, so that the old band does
  // not stay beside a new frequency. An unchanged one writes only a band that was found, which
  // keeps a stored band the look-up cannot confirm. A blank frequency leaves BAND alone. The band
  // is returned in every case, stored or not.
  if (log.used() && !freq.empty() && (typed || band != 0))
    log.fieldPut(Value("BAND"), Value(double(band)));
  return band;
}

int bandOfQso(table::DbServer& log) {
  if (!log.used()) return 0;
  // The frequency takes precedence; the stored BAND counts only when the frequency gives no band.
  if (const int band = radio::velBands().GETBAND(xbase::TRIM(fieldText(log, "FREQ")))) return band;
  const Value stored = log.fieldGet(Value("BAND"));
  return stored.isNumber() ? int(stored.asNumber()) : 0;
}

void storeFocusedField(gui::DataWindow& page) {
  gui::Window* focus = gui::focusWindow();
  if (!focus) return;
  for (gui::Window* c : page.layout().controls())
    if (c == focus) {
      // Reports a loss of focus that has not happened, so the page handles the field as if the
      // operator had left it, while the focus stays put. A focus outside the page's own controls
      // changes nothing.
      page.editFocusChange(*c, false);
      return;
    }
}

// Mode "2" puts the caret at the start and "3" behind the last character that is not blank; any
// other mode leaves it where it is.
void placeEditorCaret(grid::EditControl& editor, std::string_view selectionMode) {
  const std::string mode = xbase::TRIM(selectionMode);
  if (mode == "2") {
    editor.caretTo(0);
  } else if (mode == "3") {
    const std::string kept = xbase::RTRIM(editor.text());
    // The caret counts characters, not bytes, so UTF-8 continuation bytes are left out: "Köln" has
    // five bytes but puts the caret at 4.
    editor.caretTo(std::size_t(std::count_if(kept.begin(), kept.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    })));
  }
}

Value LOGCELLEDIT(gui::Window& page, const Value& event, const CellEditViewers& viewers) {
  auto* e = event.isObject() ? dynamic_cast<grid::GridEvent*>(event.asObject()) : nullptr;
  // An event that is no grid event is let through; the only answer of false comes from a refused
  // text at take-over.
  if (!e) return Value(true);
  auto* column = e->column.objectAs<grid::Column>();
  auto* editor = e->editControl.objectAs<grid::EditControl>();
  auto* view = e->control.objectAs<grid::Grid>();
  table::DbServer* log = serverOf(&page);
  const Symbol field = column ? column->fieldSym() : Symbol();

  switch (e->mode) {
    case grid::kEditCreated:
      // Letters take the case the entry form gives them, so a callsign typed in small letters
      // is found by the search box and the worked-before look-ups, which seek capitals. A
      // picture with digit places is left out: the form takes more there (a power of "1K5").
      if (editor && log && editor->picture.empty() && column && !column->isBlock()) {
        const std::string picture = cellPicture(*log, field.name());
        if (picture.find_first_of("9#") == std::string::npos) editor->picture = picture;
      }
      break;
    case grid::kEditShown:
      if (editor) {
        if (view) view->setFocus();
        placeEditorCaret(*editor, settings::definitions().DEF_BRW_SEL_MODE.empty()
                                      ? "3"
                                      : settings::definitions().DEF_BRW_SEL_MODE);
      }
      break;
    case grid::kEditTakeOver:
      // Runs before any conversion or band update, so a refused text stays as typed and the record
      // is untouched.
      if (editor && log && refuseCellText(page, *log, field, editor->text())) return Value(false);
      // The check above accepts a decimal comma in a numeric field, so "14,2" is turned into
      // "14.2" here, before the grid takes the text.
      if (editor && log && editor->text().find(',') != std::string::npos) {
        const Value type = log->fieldInfo(table::DBS_TYPE, Value(field));
        if (type.isString() && type.asString() == "N")
          editor->setText(xbase::STRTRAN(editor->text(), ",", "."));
      }
      if (field == Symbol("FREQ") && editor && log) {
        // The record still holds the old frequency at this stage, which is what makes the
        // comparison possible; once the cell is stored both would be equal.
        const bool typed = xbase::RTRIM(editor->text()) != xbase::RTRIM(fieldText(*log, "FREQ"));
        // A decimal comma, as the entry form takes it, is stored as the point every reader of
        // the log expects, and the band is looked up from that.
        if (editor->text().find(',') != std::string::npos)
          editor->setText(frequencyWithPoint(editor->text()));
        // Puts BAND into the same record; the commit at kEditStored covers it together with the
        // cell.
        putBandOf(*log, editor->text(), typed);
      }
      break;
    case grid::kEditStored: {
      if (!log) break;
      // Committed before the other windows are told, because they refresh from the table.
      log->commit();
      // All four values are read back from the record, whichever of the three fields was edited,
      // since the packet display needs the whole combination.
      if (field == Symbol("EQSL") || field == Symbol("DXCC") || field == Symbol("MODE"))
        shell::UPDATEPACKETDXCC(fieldText(*log, "DXCC"), fieldText(*log, "EQSL"),
                                fieldText(*log, "MODE"),
                                int(log->fieldGet(Value("BAND")).asNumber()));
      // The caller names the entry window's pages to update by number; a window that is not open
      // is passed over.
      if (gui::Window* entry = shellChild(viewers.shell, Symbol("CALLINPUT")))
        for (int n : viewers.entryPages) showLogChange(serverOf(tabPageOf(entry, n)));
      if (viewers.logEditor)
        if (gui::Window* editorWindow = shellChild(viewers.shell, Symbol("LOGEDIT")))
          showLogChange(serverOf(editorWindow));
      break;
    }
    default:
      break;
  }
  return Value(true);
}

}  // namespace browse
