// TABQSOIMPORTDBFNAMES: the dBase mapping page of the import, as far as other pages and the run
// read it: the input table's name (empty until one is chosen) and the fixed list of the 55 log
// field captions by which a mapping names the log fields.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "import/layouts/tabqsoimportdbfnames_vo.h"

namespace qsoimport {

// The 55 captions; entry k - 1 stands for log field k of the dBase import.
std::span<const std::string_view> dbfLogFieldCaptions();

class TABQSOIMPORTDBFNAMES : public TABQSOIMPORTDBFNAMES_VO {
 public:
  using TABQSOIMPORTDBFNAMES_VO::TABQSOIMPORTDBFNAMES_VO;
  xbase::Symbol className() const override;

  const std::string& GETINPUTDBFNAME() const { return inputTable_; }
  // {caption, number} per log field, in order.
  xbase::Array GETVELMARDBFFIELDS() const;
  // TRUE when the input list has no rows.
  bool INPUTFORMEMPTY() const;
  // Makes `file` the input table; every earlier pairing is gone.
  void SETDBFFILE(const std::string& file);
  void PBINCLUDE() {}
  void PBEXCLUDE() {}

 private:
  std::string inputTable_;  // the input table's file name; empty until one is chosen
};

void defineDbfNamesPage();

}  // namespace qsoimport
