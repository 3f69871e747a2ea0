/*
 * Builds the display description of a table field and offers it to programs as FIELDSPEC.
 * forField() derives the label from the field name and the server's label, using captionOf() when
 * no caption is supplied, and passes it to the constructor, which stores its arguments unchecked.
 * Objects created by name take their label parts as given, so no caption is derived for them.
 * After construction only the picture can change.
 */
#include "platform/table/fieldspec.h"

#include <memory>

#include "platform/xbase/class_registry.h"

namespace table {

std::string captionOf(std::string_view fieldName) {
  std::string caption;
  caption.reserve(fieldName.size());
  bool wordStart = true;
  for (char c : fieldName) {
    if (c == '_' || c == ' ') {
      // Each separator gives its own blank, so "A__B" keeps two between the words.
      caption += ' ';
      wordStart = true;
      continue;
    }
    // Only ASCII letters change case, independent of the locale. A digit also ends the word start,
    // so "1ST" becomes "1st".
    bool upper = c >= 'A' && c <= 'Z';
    bool lower = c >= 'a' && c <= 'z';
    if (wordStart && lower) c = static_cast<char>(c - 'a' + 'A');
    if (!wordStart && upper) c = static_cast<char>(c - 'A' + 'a');
    caption += c;
    wordStart = false;
  }
  return caption;
}

FieldSpecification::FieldSpecification(Label label, char type, int width, int decimals,
                                       std::string picture)
    : label_(std::move(label)),
      type_(type),
      width_(width),
      decimals_(decimals),
      picture_(std::move(picture)) {}

std::shared_ptr<FieldSpecification> FieldSpecification::forField(std::string_view fieldName,
                                                                 char type, int width, int decimals,
                                                                 std::string_view picture,
                                                                 std::string_view serverLabel,
                                                                 std::string_view caption) {
  // For server label "Logfile_vo" and field "OP_NAME" the help context is "Logfile_vo_OP_NAME".
  Label label{xbase::Symbol(fieldName),
              caption.empty() ? captionOf(fieldName) : std::string(caption),
              {},
              std::string(serverLabel) + "_" + std::string(fieldName)};
  return std::make_shared<FieldSpecification>(std::move(label), type, width, decimals,
                                              std::string(picture));
}

xbase::Symbol FieldSpecification::className() const {
  static const xbase::Symbol name("FIELDSPEC");
  return name;
}

void registerFieldSpecClass() {
  using Spec = FieldSpecification;
  // Assigning an empty PICTURE removes it, after which it reads as NIL again.
  xbase::defineClass<Spec>("FIELDSPEC")
      .factory([](xbase::Symbol name, std::string caption, std::string helpContext,
                  std::string type, int width, int decimals) {
        Label label{name, std::move(caption), {}, std::move(helpContext)};
        // Only the first letter of the type counts, with its case kept; an empty text means
        // character, which also avoids indexing an empty string.
        return std::make_shared<Spec>(std::move(label), type.empty() ? 'C' : type[0], width,
                                      decimals);
      })
      .access("NAME", [](Spec& s) { return s.label().name; })
      .access("CAPTION", [](Spec& s) { return s.label().caption; })
      .access("DESCRIPTION", [](Spec& s) { return s.label().description; })
      .access("HELPCONTEXT", [](Spec& s) { return s.label().helpContext; })
      .access("VALTYPE", [](Spec& s) { return std::string(1, s.type()); })
      .access("LENGTH", &Spec::width)
      .access("DECIMALS", &Spec::decimals)
      .access(
          "PICTURE",
          [](Spec& s) { return s.picture().empty() ? xbase::Value() : xbase::Value(s.picture()); })
      .assign("PICTURE", [](Spec& s, std::string picture) { s.setPicture(std::move(picture)); });
}

}  // namespace table
