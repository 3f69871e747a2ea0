// FAR: the non-modal find-and-replace window of the log editors. It searches nothing itself: its
// buttons hand the search text, the replacement and the options to the editor window it serves
// (found by class among the shell's children) through SRCHLOG, SRCHLOGR, REPLLOG and REPLALLLOG,
// and show a one-line message when the editor reports nothing found or replaced. A search text
// beginning with "*" asks for the text anywhere in the field; without it the whole field must
// match. GUI thread only.
#pragma once

#include <string>

#include "framework/windows/dtawindow.h"

namespace browse {

class FAR_VO : public framework::DTAWINDOW {
 public:
  explicit FAR_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }

  // The values of the two fields and the check box.
  std::string findText() const;
  std::string replaceText() const;
  bool matchCase() const;
};

class FAR : public FAR_VO {
 public:
  explicit FAR(gui::Window* owner);
  xbase::Symbol className() const override;

  void SETCALLER(xbase::Symbol editorClass) { caller_ = editorClass; }
  xbase::Symbol caller() const { return caller_; }
  // Caption := text 2429 directly followed by `caption`; the field name is only kept.
  void SETCAPTION(const std::string& caption, const std::string& field);
  const std::string& columnCaption() const { return columnCaption_; }
  const std::string& fieldName() const { return fieldName_; }
  void CLEARERROR();
  // The message line's text and whether it shows.
  std::string message() const;
  bool messageShown() const;

  void FINDFIRSTPB() { find(Find::kFirst); }
  void FINDNEXTPB() { find(Find::kNext); }
  void FINDPREVPB() { find(Find::kPrevious); }
  void REPLPB() { replace(false); }
  void REPLALLPB() { replace(true); }

 private:
  enum class Find { kFirst, kNext, kPrevious };
  void find(Find how);
  void replace(bool all);
  // The search text without a leading "*" and whether the whole field must match.
  std::pair<std::string, bool> searchText() const;
  gui::Window* editor() const;
  void showMessage(const std::string& text);

  xbase::Symbol caller_;       // class of the editor served
  std::string columnCaption_;  // caption of the editor's current column
  std::string fieldName_;      // that column's field
};

}  // namespace browse
