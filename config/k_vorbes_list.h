// K_VORBES_LIST: the kinds one field default can take, a row {code, text} each, with the current
// code selected. OK hands the selected row's code with the field key to the owner and ends; OK is
// grey until the current code is found or a key or mouse button goes down in the list. With no
// row selected OK ends without handing anything back, as closing the list does.
#pragma once

#include <string>
#include <vector>

#include "config/k_vorbes_list_vo.h"

namespace config {

// One kind offered: its code ("2") and what it means.
struct KindRow {
  std::string code;
  std::string text;
};

// The owner of the list: takes the code chosen for the field `key`.
class DefaultKindTaker {
 public:
  virtual void K_VORBES_SETARTVAL(const std::string& code, const std::string& key) = 0;

 protected:
  ~DefaultKindTaker() = default;
};

class K_VORBES_LIST : public K_VORBES_LIST_VO {
 public:
  explicit K_VORBES_LIST(gui::Window* owner);
  xbase::Symbol className() const override;

  // Keeps the rows, the current code and the field key, sets the caption to language text
  // `captionNumber` and fills the list. REQUIRES: called once, before the list is shown.
  void PUTLVVALUES(std::vector<KindRow> rows, std::string current, std::string key,
                   int captionNumber);
  void OKPB();
  void FILLLV();

  std::int64_t dispatch(const gui::Message& m) override;

 private:
  std::vector<KindRow> rows_;
  std::string current_;  // the field's code when the list opened
  std::string key_;      // the field key handed back with the choice
};

}  // namespace config
