/*
 * Decides whether typed text can go into a table field, and shows the warning when it cannot. The
 * field's type, width and decimals are asked of the open server on each call, so the check follows
 * the table itself and not the editors' layouts. A refusal comes back as a finished message in the
 * picked language; nothing here writes to the table or puts the old value back.
 */
#include "reference/entry_check.h"

#include <cctype>

#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/date.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"

namespace reference {

namespace {

// Digits with at most one sign before them and one decimal point, blanks around.
bool isNumber(std::string_view text) {
  // "-12.5" passes; "1.2.3" fails at its second point, and "-." has no digit.
  const std::string t = xbase::ALLTRIM(text);
  std::size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  bool digit = false, point = false;
  for (; i < t.size(); ++i) {
    // isdigit is undefined for negative values, which a plain char such as "ä" can have.
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (std::isdigit(c)) {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace

std::optional<std::string> refusedEntry(const table::DbServer& server, std::string_view field,
                                        std::string_view text) {
  const xbase::Value name{std::string(field)};
  const xbase::Value type = server.fieldInfo(table::DBS_TYPE, name);
  // Without a known type there is nothing to check against, so the text is let through.
  if (!type.isString() || type.asString().empty()) return std::nullopt;
  const std::string shown = xbase::ALLTRIM(text);
  const int width = int(server.fieldInfo(table::DBS_LEN, name).asNumber());
  switch (type.asString()[0]) {
    case 'C': {
      // Trailing blanks do not count towards the width, leading ones do: at width 5, "  ABC  " is
      // kept as "  ABC" and fits.
      const std::string kept = xbase::RTRIM(text);
      if (xbase::LEN(kept) <= width) return std::nullopt;
      return lang::pick("\"" + kept + "\" ist länger als " + std::string(field) + " (" +
                            std::to_string(width) + " Zeichen); das Feld behält seinen Wert.",
                        "\"" + kept + "\" is longer than " + std::string(field) + " (" +
                            std::to_string(width) + " characters); the field keeps its value.");
    }
    case 'N': {
      if (shown.empty()) return std::nullopt;
      if (!isNumber(shown))
        return lang::pick(
            "\"" + shown + "\" ist keine Zahl; " + std::string(field) + " behält seinen Wert.",
            "\"" + shown + "\" is not a number; " + std::string(field) + " keeps its value.");
      const int decimals = int(server.fieldInfo(table::DBS_DEC, name).asNumber());
      // STR returns asterisks for a number wider than the field. With width 5 and 2 decimals, 12.5
      // becomes "12.50" and fits, while 123.45 needs six characters and is refused.
      if (xbase::STR(xbase::VAL(shown), width, decimals).find('*') == std::string::npos)
        return std::nullopt;
      return lang::pick(shown + " passt nicht in " + std::string(field) + " (höchstens " +
                            std::to_string(width) + " Stellen); das Feld behält seinen Wert.",
                        shown + " does not fit " + std::string(field) + " (at most " +
                            std::to_string(width) + " characters); the field keeps its value.");
    }
    case 'D':
      if (!xbase::namesNoDay(shown)) return std::nullopt;
      return lang::pick(
          "\"" + shown + "\" ist kein Datum; " + std::string(field) + " behält seinen Wert.",
          "\"" + shown + "\" is not a date; " + std::string(field) + " keeps its value.");
    default:
      return std::nullopt;
  }
}

void showRefusedEntry(gui::Window* owner, const std::string& message) {
  gui::messageBox(owner, message, "VELMAR", gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

}  // namespace reference
