/*
 * Evaluates the per-row parts of a grid: colour conditions and columns. Conditions and block
 * columns given as text compile it once in the constructor, and a bad text or failing row gives no
 * match or NIL rather than stopping the caller. A field column must be bound to a data source with
 * bind() before value() can read it; a block column needs no field and is called with the source's
 * server object.
 */
#include "platform/grid/column.h"

#include "platform/grid/row_server.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/error_log.h"

namespace grid {

ColorCondition::ColorCondition(std::string text, gui::Color foreground, gui::Brush background)
    : text_(std::move(text)), foreground_(foreground), background_(std::move(background)) {
  xbase::CompileResult r = xbase::tryCompile(text_, xbase::layoutOptions());
  if (r.ok())
    expression_ = r.expression;
  else
    compileError_ = r.error;
}

xbase::Symbol ColorCondition::className() const {
  static const xbase::Symbol name("BCOLORCONDITION");
  return name;
}

bool ColorCondition::matches(const RowServer& row) const {
  // A compile error kept from the constructor is treated like a failed evaluation, so it is
  // counted on every test and logged on the first.
  std::optional<xbase::Error> error = compileError_;
  bool hit = false;
  if (!error) {
    error = xbase::trapError([&] {
      xbase::Value v = expression_.evaluate({nullptr, &row.scope()});
      hit = v.isLogic() && v.asLogic();
    });
  }
  // One painted row after another would repeat the same error: log the first only.
  if (error && failures_++ == 0) xbase::appendErrorLog(*error);
  return hit;
}

Column::Column(xbase::Value source, xbase::Symbol name) : name_(name) {
  if (source.isString() && xbase::isBlockToken(source.asString())) {
    xbase::BlockResult r = xbase::compileColumnBlock(source.asString());
    // Block text that does not compile leaves both block_ and field_ unset, so bind() later
    // returns false and value() gives NIL.
    if (r.block) block_ = xbase::Value(r.block);
  } else if (source.isCodeBlock()) {
    block_ = source;
  } else {
    field_ = source;
    if (source.isSymbol()) fieldSym_ = source.asSymbol();
    if (source.isString()) fieldSym_ = xbase::Symbol(source.asString());
  }
  if (name_.empty()) name_ = fieldSym_;
  caption = std::string(name_.name());
}

xbase::Symbol Column::className() const {
  static const xbase::Symbol name("BDATACOLUMN");
  return name;
}

bool Column::bind(const DataSource& source) {
  fieldIndex_ = -1;
  if (isBlock()) return true;
  if (field_.isNumber()) {
    // Field numbers count from 1, so 3 becomes index 2; a number outside the fields leaves -1 and
    // the bind fails.
    int n = static_cast<int>(field_.asNumber()) - 1;
    if (n >= 0 && n < static_cast<int>(source.fields().size())) fieldIndex_ = n;
  } else if (!fieldSym_.empty()) {
    fieldIndex_ = source.fieldIndex(fieldSym_);
  }
  if (fieldIndex_ < 0) return false;
  const FieldDef& f = source.fields()[static_cast<std::size_t>(fieldIndex_)];
  fieldSym_ = f.name;
  // Only a column given by number can still be nameless here. It takes the field's name as its
  // caption too, while a named column keeps the caption it has.
  if (name_.empty()) {
    name_ = f.name;
    caption = std::string(name_.name());
  }
  type_ = f.type;
  return true;
}

xbase::Value Column::value(DataSource& source) const {
  if (isBlock()) {
    xbase::Value server = xbase::Value::checked(source.serverObject());
    return xbase::callOrNil([&] { return block_.eval(std::span(&server, 1)); });
  }
  return fieldIndex_ >= 0 ? source.fieldGet(fieldIndex_) : xbase::Value();
}

std::string Column::captionText() const {
  return captionNumber > 0 ? lang::textOr(captionNumber, caption) : caption;
}

void registerColumnClasses() {
  xbase::defineClass<ColorCondition>("BCOLORCONDITION")
      .factory([](std::string text, xbase::Value /*server*/, xbase::Value fg, xbase::Value bg) {
        auto colour = [](const xbase::Value& v, gui::Color fallback) {
          // A colour may come as a brush or as a number; with neither, the text is black on a
          // white ground.
          if (auto* c = v.objectAs<gui::Brush>()) return c->color;
          if (v.isNumber()) return gui::Color{std::uint32_t(v.asNumber())};
          return fallback;
        };
        return std::make_shared<ColorCondition>(std::move(text), colour(fg, gui::RGB(0, 0, 0)),
                                                gui::Brush(colour(bg, gui::RGB(255, 255, 255))));
      })
      .access("TEXT", [](ColorCondition& c) { return c.text(); });
  xbase::defineClass<Column>("BDATACOLUMN")
      .factory([](xbase::Value source) { return std::make_shared<Column>(source); })
      .access("NAMESYM", [](Column& c) { return c.name(); })
      .access("FIELDSYM", [](Column& c) { return c.fieldSym(); })
      .access("CAPTION", [](Column& c) { return c.captionText(); })
      .assign("CAPTION", [](Column& c, std::string text) { c.caption = std::move(text); })
      .property("WIDTH", &Column::width)
      .property("PICTURE", &Column::picture)
      .property("EDITABLE", &Column::editable);
}

}  // namespace grid
