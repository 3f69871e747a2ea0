// DOKUPDATE: the DOK table editor, a member of the reference editor family (ref_editor.h) with a
// drop-down of DXCC prefixes in its toolbar: a chosen prefix switches to the order DXCC+DOK and
// keeps the search within that prefix. New appends without asking. GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "reference/ref_editor.h"

namespace gui {
class ComboBox;
}

namespace reference {

class DOKUPDATE : public RefEditor {
 public:
  explicit DOKUPDATE(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                     xbase::Value extra = {});
  xbase::Symbol className() const override;

  gui::ComboBox* dxccChoice() const { return dxcc_; }
  // "ALL", then each DXCC prefix of the table once.
  const std::vector<std::string>& GETDXCCLIST() const { return dxccList_; }
  // Chooses the prefix of drop-down item `index` (0: "ALL").
  void chooseDxcc(int index);

  void listBoxSelect(gui::Window& list) override;

 private:
  gui::ComboBox* dxcc_ = nullptr;  // owned by the toolbar
  std::vector<std::string> dxccList_;
};

}  // namespace reference
