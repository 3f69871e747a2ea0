// HYPERLABEL: what a window, control or menu item is called and what it says of itself: the
// name symbol (dispatch key and, for a data-bound control, the field name), the caption, the
// description (tooltip and status text) and the help context (F1). An immutable value: a change
// is a new label.
#pragma once

#include <string>

#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace gui {

class HyperLabel : public xbase::Object {
 public:
  HyperLabel() = default;
  HyperLabel(xbase::Symbol name, std::string caption, std::string description = {},
             std::string helpContext = {})
      : name_(name),
        caption_(std::move(caption)),
        description_(std::move(description)),
        helpContext_(std::move(helpContext)) {}
  xbase::Symbol className() const override;

  xbase::Symbol name() const { return name_; }
  const std::string& caption() const { return caption_; }
  const std::string& description() const { return description_; }
  const std::string& helpContext() const { return helpContext_; }

 private:
  xbase::Symbol name_;
  std::string caption_;
  std::string description_;
  std::string helpContext_;
};

// Registers HYPERLABEL: NAMESYM, CAPTION, DESCRIPTION, HELPCONTEXT (read); created with
// (name, caption, description, help context).
void registerHyperLabelClass();

}  // namespace gui
