// Reads a report form from its text (docs/report-format.md). A damaged or hand-edited text gives
// the line and the reason of the first fault; nothing in a form is ever run.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/report/form.h"

namespace report {

struct FormError {
  int line = 0;  // 1-based; 0 for the file as a whole
  std::string reason;
};

using FormResult = std::variant<Form, FormError>;

FormResult readForm(std::string_view text);
// Reads the file at `path` (native); a missing, unreadable or oversized file is a FormError.
FormResult readFormFile(const std::string& path);

// The text of `form` as readForm reads it back (the designer and the wizards save with it).
std::string writeForm(const Form& form);

}  // namespace report
