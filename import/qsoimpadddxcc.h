// QSOIMPADDDXCC: the DXCC chooser of a running import. It lists the entities of one
// special-prefix group with the QSO in question above them; F12 or a double click hands the
// entity under the cursor (CQ zone, continent, ITU zone, DXCC, WAE, untrimmed) to the import
// window that asked, then the chooser hides, emptied, for the next question. It has no Close in
// its frame: the import window's Cancel ends a wait. GUI thread only.
#pragma once

#include <memory>
#include <string>

#include "import/layouts/qsoimpadddxcc_vo.h"

namespace qsoimport {

class QSOIMPADDDXCC : public QSOIMPADDDXCC_VO {
 public:
  QSOIMPADDDXCC(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                xbase::Value extra = {});
  xbase::Symbol className() const override;

  // The import window that receives the answer (QSOIMPSETADDDXCC); an answer without one, or
  // after it is gone, only hides the chooser.
  void setAsker(gui::Window& asker) { asker_ = asker.weak_from_this(); }

  // Only the entities of group `key` (WPR), from the first; "#" shows none.
  void SET_SCOPE(const std::string& key);
  void SETINFOTEXT(const std::string& call, const std::string& date, const std::string& qth,
                   const std::string& remarks);
  // The answer, then scope "#", empty texts, hidden. Nothing while the group is empty.
  void ONPF12ORENTER();
  void CELLDOUBLECLICK(const xbase::Value& event);
  void destroy() override;

 private:
  std::weak_ptr<gui::Window> asker_;
};

void defineAddDxccChooser();

}  // namespace qsoimport
