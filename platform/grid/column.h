// Grid columns (BDATACOLUMN) and colour conditions (BCOLORCONDITION).
//
// A column shows a field of the data source (by name or number) or the value of a code block
// called per row with the row's data server. Its caption is a text of the language library by
// number, with the caption given as fallback. Colour conditions are evaluated per row in list
// order; the first that holds paints the cell. A condition that fails to evaluate (a field the
// server lacks) counts as "no match" and is logged once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/grid/data_source.h"
#include "platform/gui/gdi_objects.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/value.h"

namespace grid {

class RowServer;

// Cell and caption alignment codes; 0 leaves it to the value's type (numbers right).
enum class Align { kDefault = 0, kLeft = 1, kRight = 2, kCenter = 3 };

class ColorCondition final : public xbase::Object {
 public:
  // Compiles `text` in restricted mode with `Server` naming the row. A text that does not
  // compile never matches (and is logged once when first evaluated).
  ColorCondition(std::string text, gui::Color foreground, gui::Brush background);
  xbase::Symbol className() const override;

  const std::string& text() const { return text_; }
  gui::Color foreground() const { return foreground_; }
  const gui::Brush& background() const { return background_; }
  // The colours on the cursor row; the unselected ones unless set.
  std::optional<gui::Color> selectedForeground;
  std::optional<gui::Brush> selectedBackground;

  // Whether the condition holds for the row `row` stands on.
  bool matches(const RowServer& row) const;
  // Evaluations that failed so far.
  int failures() const { return failures_; }

 private:
  std::string text_;
  xbase::Expression expression_;
  std::optional<xbase::Error> compileError_;
  gui::Color foreground_;
  gui::Brush background_;
  mutable int failures_ = 0;
};

class Column final : public xbase::Object {
 public:
  // A column of field `field` (a symbol, a name or a 1-based number) or of a code block (a
  // block value, or "{|s| ...}" text compiled in restricted mode).
  explicit Column(xbase::Value source, xbase::Symbol name = {});
  xbase::Symbol className() const override;

  // NAMESYM: the field's name, or the name given for a block column.
  xbase::Symbol name() const { return name_; }
  // FIELDSYM: the field shown; empty for a block column.
  xbase::Symbol fieldSym() const { return fieldSym_; }
  bool isBlock() const { return !block_.isNil(); }
  // Binds the column to a source's fields; false when its field is not there.
  bool bind(const DataSource& source);
  int fieldIndex() const { return fieldIndex_; }
  // The value of the column on the row the source stands on.
  xbase::Value value(DataSource& source) const;

  // CAPTION: the language text `captionNumber` when set and present, else `caption`.
  std::string captionText() const;
  std::string caption;
  int captionNumber = 0;

  int width = 80;    // pixels
  int widthMax = 0;  // 0: no limit
  std::string picture;
  Align align = Align::kDefault;
  Align captionAlign = Align::kDefault;
  std::optional<gui::Color> foreground;
  std::optional<gui::Brush> background;
  std::optional<gui::Color> captionForeground;
  std::optional<gui::Brush> captionBackground;
  std::vector<std::shared_ptr<ColorCondition>> conditions;
  bool resizable = true;
  bool selectable = true;
  bool editable = true;
  bool hidden = false;
  char type() const { return type_; }

 private:
  xbase::Symbol name_;
  xbase::Symbol fieldSym_;
  xbase::Value field_;  // as given, for binding
  xbase::Value block_;  // the code block of a block column
  int fieldIndex_ = -1;
  char type_ = 'C';
};

// Registers BDATACOLUMN and BCOLORCONDITION for creation and calls by name.
void registerColumnClasses();

}  // namespace grid
