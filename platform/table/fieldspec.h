// Field specifications (FIELDSPEC): what a window needs to show and edit one field of a table
// server — its label, type, width, decimals and picture. A specification describes the field for
// display; its width is not the file's width (reading and writing go through the file's).
#pragma once

#include <string>
#include <string_view>

#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace table {

// The name, caption, description and help context of a server or a field.
struct Label {
  xbase::Symbol name;
  std::string caption;
  std::string description;
  std::string helpContext;
};

// The caption rule for a field name: each "_" becomes a blank and each word gets an upper-case
// first letter and a lower-case rest ("OP_NAME" -> "Op Name", "AWARD1" -> "Award1").
std::string captionOf(std::string_view fieldName);

class FieldSpecification : public xbase::Object {
 public:
  // REQUIRES: type is one of C N D L M. An empty picture means none.
  FieldSpecification(Label label, char type, int width, int decimals, std::string picture = {});

  // The specification of field `fieldName` of a server labelled `serverLabel`: name = the field's
  // symbol, caption by captionOf unless `caption` is given, no description, help context
  // "<serverLabel>_<fieldName>".
  static std::shared_ptr<FieldSpecification> forField(std::string_view fieldName, char type,
                                                      int width, int decimals,
                                                      std::string_view picture,
                                                      std::string_view serverLabel,
                                                      std::string_view caption = {});

  xbase::Symbol className() const override;

  const Label& label() const { return label_; }
  char type() const { return type_; }
  int width() const { return width_; }
  int decimals() const { return decimals_; }
  const std::string& picture() const { return picture_; }  // "" when none
  void setPicture(std::string picture) { picture_ = std::move(picture); }

 private:
  Label label_;
  char type_;
  int width_;
  int decimals_;
  std::string picture_;
};

// Registers FIELDSPEC: NAME (symbol), CAPTION, DESCRIPTION, HELPCONTEXT, VALTYPE (type letter),
// LENGTH, DECIMALS, PICTURE (read/write; NIL when none); created with
// (name, caption, help context, type, width, decimals).
void registerFieldSpecClass();

}  // namespace table
