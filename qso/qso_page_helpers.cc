#include "qso/qso_page_helpers.h"

#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry_pages.h"

namespace qso {

std::string textOf(const gui::Edit* edit) {
  return edit ? edit->textValue() : std::string();
}

bool inOperatorsHands(const gui::Edit* field, std::string_view text) {
  return field && gui::focusWindow() == field &&
         (field->modified() || xbase::ALLTRIM(field->currentText()) == xbase::ALLTRIM(text));
}

std::string displayedText(const gui::Edit* edit) {
  return edit ? edit->currentText() : std::string();
}

void setText(gui::Edit* edit, std::string_view text) {
  if (edit) edit->setTextValue(text);
}

double numberOf(std::string_view text) {
  return xbase::VAL(text);
}

xbase::Value callIfPresent(xbase::Object* target, const char* method,
                           std::initializer_list<xbase::Value> args) {
  if (!target) return {};
  return xbase::sendIfPresent(*target, xbase::Symbol(method), args);
}

void assignIfPresent(xbase::Object* target, const char* name, const xbase::Value& value) {
  const xbase::Symbol sym(name);
  if (target && xbase::hasAssign(*target, sym)) xbase::set(*target, sym, value);
}

gui::Edit* windowEdit(gui::Window* window, const char* getter) {
  const xbase::Value v = callIfPresent(window, getter);
  return v.isObject() ? dynamic_cast<gui::Edit*>(v.asObject()) : nullptr;
}

xbase::Object* tabPage(gui::Window* window, int n) {
  const EntryPages* pages = entryPagesOf(window);
  return pages ? pages->entryPage(n) : nullptr;
}

xbase::Object* tabPageByName(gui::Window* window, int n) {
  static const xbase::Symbol pages("GETTABPAGES");
  if (!window || !xbase::hasAccess(*window, pages)) return nullptr;
  const xbase::Value v = xbase::get(*window, pages);
  if (!v.isArray() || int(v.asArray().size()) < n) return nullptr;
  const xbase::Value& page = v.asArray().at(n);
  return page.isObject() ? page.asObject() : nullptr;
}

}  // namespace qso

#include "platform/gui/window.h"

namespace qso {

xbase::Value readIfPresent(xbase::Object* target, const char* name) {
  const xbase::Symbol sym(name);
  if (!target || !xbase::hasAccess(*target, sym)) return {};
  return xbase::get(*target, sym);
}

gui::Window* ownerWith(gui::Window* window, const char* method) {
  const xbase::Symbol sym(method);
  for (gui::Window* w = window; w; w = w->owner())
    if (xbase::hasMethod(*w, sym)) return w;
  return nullptr;
}

}  // namespace qso
