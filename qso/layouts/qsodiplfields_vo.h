// QSODIPLFIELDS_VO: the layout of the award fields page of the QSO entry window: fifteen captions
// with an edit field each for AWARD1 ... AWARD15, in three columns of five, framed by one group
// box. Reactions belong to TABQSODIPLFIELDS. GUI thread only.
#pragma once

#include <array>

#include "framework/windows/tabwindow.h"
#include "platform/gui/layout.h"
#include "platform/gui/menus.h"
#include "platform/xbase/value.h"

namespace framework {
class SLEBACKGROUND;
class VXFIXEDTEXTQA;
}  // namespace framework

namespace gui {
class GroupBox;
}

namespace qso {

inline constexpr int kAwardFieldCount = 15;

const gui::LayoutSpec& qsoDiplFieldsLayout();

// The context menu of an award caption: "Main" holding the one command that renames the field.
class QSOAWARDFIELDNAMES : public gui::Menu {
 public:
  QSOAWARDFIELDNAMES();
  xbase::Symbol className() const override;
};

class QSODIPLFIELDS_VO : public framework::TABWINDOW {
 public:
  // `id` and `extra` are accepted for the callers' argument list; a `server` is bound.
  QSODIPLFIELDS_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                   xbase::Value extra = {});
  xbase::Symbol className() const override;

  // Null once destroyed with the page; element n-1 for award field n.
  gui::GroupBox* DF_GB = nullptr;
  std::array<framework::VXFIXEDTEXTQA*, kAwardFieldCount> QSODIPLOMFIELD{};
  std::array<framework::SLEBACKGROUND*, kAwardFieldCount> QSODIPLOMFIELDSLE{};
};

// Registers QSODIPLFIELDS_VO, its menu class and its layout; called by registerQsoLayoutClasses().
void defineQsoDiplFieldsLayout();

}  // namespace qso
