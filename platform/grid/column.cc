#include "platform/grid/column.h"

#include "platform/grid/lists.h"
#include "platform/grid/row_server.h"
#include "platform/grid/view_style.h"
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

std::shared_ptr<ColorCondition> sharedCondition(ColorCondition& condition) {
  auto shared = condition.weak_from_this().lock();
  return shared ? shared : std::make_shared<ColorCondition>(condition);
}

Column::Column(xbase::Value source, xbase::Symbol name) : name_(name) {
  if (source.isString() && xbase::isBlockToken(source.asString())) {
    xbase::BlockResult r = xbase::compileColumnBlock(source.asString());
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
    int n = static_cast<int>(field_.asNumber()) - 1;
    if (n >= 0 && n < static_cast<int>(source.fields().size())) fieldIndex_ = n;
  } else if (!fieldSym_.empty()) {
    fieldIndex_ = source.fieldIndex(fieldSym_);
  }
  if (fieldIndex_ < 0) return false;
  const FieldDef& f = source.fields()[static_cast<std::size_t>(fieldIndex_)];
  fieldSym_ = f.name;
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

namespace {

// A column's cell or caption style as a new BVIEWSTYLE, and back.
xbase::Value styleValue(const std::optional<gui::Color>& fg, const std::optional<gui::Brush>& bg,
                        Align align, const std::optional<gui::Font>& font) {
  auto style = std::make_shared<ViewStyle>(fg, bg, align);
  style->font = font;
  return xbase::Value(style);
}

void takeStyle(const ViewStyle* style, std::optional<gui::Color>& fg, std::optional<gui::Brush>& bg,
               Align& align, std::optional<gui::Font>& font) {
  ViewStyle none;
  if (!style) style = &none;  // NIL: back to the grid's
  fg = style->foreground;
  bg = style->background;
  align = style->alignment;
  font = style->font;
}

}  // namespace

void registerColumnClasses() {
  using xbase::Value;
  registerViewStyleClass();
  registerListClasses();
  xbase::defineClass<ColorCondition>("BCOLORCONDITION")
      .factory([](std::string text, Value /*server*/, Value fg, Value bg) {
        return std::make_shared<ColorCondition>(
            std::move(text), colorArg(fg).value_or(gui::RGB(0, 0, 0)),
            brushArg(bg).value_or(gui::Brush(gui::RGB(255, 255, 255))));
      })
      .access("TEXT", [](ColorCondition& c) { return c.text(); })
      .access("FOREGROUND", [](ColorCondition& c) { return colorValue(c.foreground()); })
      .access("BACKGROUND", [](ColorCondition& c) { return brushValue(c.background()); })
      .access("SELECTEDFOREGROUND",
              [](ColorCondition& c) { return colorValue(c.selectedForeground); })
      .assign("SELECTEDFOREGROUND",
              [](ColorCondition& c, Value v) { c.selectedForeground = colorArg(v); })
      .access("SELECTEDBACKGROUND",
              [](ColorCondition& c) { return brushValue(c.selectedBackground); })
      .assign("SELECTEDBACKGROUND",
              [](ColorCondition& c, Value v) { c.selectedBackground = brushArg(v); });
  xbase::defineClass<Column>("BDATACOLUMN")
      .factory([](Value source) { return std::make_shared<Column>(source); })
      .access("NAMESYM", [](Column& c) { return c.name(); })
      .access("NAME", [](Column& c) { return std::string(c.name().name()); })
      .access("FIELDSYM", [](Column& c) { return c.fieldSym(); })
      .access("CAPTION", [](Column& c) { return c.captionText(); })
      .assign("CAPTION", [](Column& c, std::string text) { c.caption = std::move(text); })
      .property("WIDTH", &Column::width)
      .property("PICTURE", &Column::picture)
      .property("EDITABLE", &Column::editable)
      .property("WIDTHMAX", &Column::widthMax)
      .property("CALCULATEWIDTH", &Column::calculateWidth)
      .property("RESIZABLE", &Column::resizable)
      .property("SELECTABLE", &Column::selectable)
      .property("VIEWVALUEAS", &Column::viewValueAs)
      .access("FOREGROUND", [](Column& c) { return colorValue(c.foreground); })
      .assign("FOREGROUND", [](Column& c, Value v) { c.foreground = colorArg(v); })
      .access("BACKGROUND", [](Column& c) { return brushValue(c.background); })
      .assign("BACKGROUND", [](Column& c, Value v) { c.background = brushArg(v); })
      .access("FONT", [](Column& c) { return fontValue(c.font); })
      .assign("FONT",
              [](Column& c, gui::Font* f) { c.font = f ? std::optional(*f) : std::nullopt; })
      .access("DATAVIEW",
              [](Column& c) { return styleValue(c.foreground, c.background, c.align, c.font); })
      .assign("DATAVIEW",
              [](Column& c, ViewStyle* s) {
                takeStyle(s, c.foreground, c.background, c.align, c.font);
              })
      .access("CAPTIONVIEW",
              [](Column& c) {
                return styleValue(c.captionForeground, c.captionBackground, c.captionAlign,
                                  c.captionFont);
              })
      .assign("CAPTIONVIEW",
              [](Column& c, ViewStyle* s) {
                takeStyle(s, c.captionForeground, c.captionBackground, c.captionAlign,
                          c.captionFont);
              })
      .access("COLORCONDITION", [](Column& c) { return Value(std::make_shared<ConditionList>(c)); })
      .assign("COLORCONDITION", [](Column& c, Value v) {
        // A list of conditions replaces the column's; NIL removes them all.
        c.conditions.clear();
        if (!v.isArray()) return;
        for (const Value& item : v.asArray().items())
          if (auto* condition = item.objectAs<ColorCondition>())
            c.conditions.push_back(sharedCondition(*condition));
      });
}

}  // namespace grid
