// Whether text typed into a reference editor's grid cell or form edit can be stored in its field
// as the operator meant it: a text or a number that fits the field's width, a date that is a
// date. The table would cut a text, refuse a number too wide with a run-time error and turn a
// date that is none into an empty date, losing the value the record held.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gui {
class Window;
}
namespace table {
class DbServer;
}

namespace reference {

// The message that tells why `text` cannot go into field `field` of `server`: a text longer than
// a character field, no number or one too wide for a numeric field, no date for a date field;
// none when it can, or the field is of another type. Blank text is always taken.
std::optional<std::string> refusedEntry(const table::DbServer& server, std::string_view field,
                                        std::string_view text);

// Shows `message` over `owner` as the editors' warning.
void showRefusedEntry(gui::Window* owner, const std::string& message);

}  // namespace reference
