/*
 * Ties the label class to the class registry: registration binds a factory taking four arguments
 * and four getters to one class name, and className reports the same name through a symbol built
 * on first use and then reused.
 */
#include "platform/gui/hyperlabel.h"

#include <memory>

#include "platform/xbase/class_registry.h"

namespace gui {

xbase::Symbol HyperLabel::className() const {
  static const xbase::Symbol name("HYPERLABEL");
  return name;
}

void registerHyperLabelClass() {
  xbase::defineClass<HyperLabel>("HYPERLABEL")
      .factory(
          [](xbase::Symbol name, std::string caption, std::string description, std::string help) {
            return std::make_shared<HyperLabel>(name, std::move(caption), std::move(description),
                                                std::move(help));
          })
      .access("NAMESYM", &HyperLabel::name)
      .access("CAPTION", &HyperLabel::caption)
      .access("DESCRIPTION", &HyperLabel::description)
      .access("HELPCONTEXT", &HyperLabel::helpContext);
}

}  // namespace gui
