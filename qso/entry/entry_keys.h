// The entry window's function keys and the window operations they run: the same in the window's
// own edit fields and in those of its award page.
#pragma once

#include "platform/gui/messages.h"

namespace qso {

// The entry window as its function keys reach it. CALLINPUT implements it.
class EntryKeyTarget {
 public:
  virtual ~EntryKeyTarget() = default;
  virtual void QSO_POSTPONE_CLICK() = 0;
  virtual void SWITCHTOTAB() = 0;
  virtual void QSO_SPEICHERN_CLICK() = 0;
  virtual void CALLBOOKDATACOMPLETE() = 0;
  virtual void CALLBOOKDATAREPLACE() = 0;
  virtual void CALLBOOKDIGREPLACE() = 0;
  virtual void UPDATEBEGINTIME() = 0;
};

struct EntryKey {
  int key;
  void (EntryKeyTarget::*operation)();
};

inline constexpr EntryKey kEntryKeys[] = {{gui::VK_F1 + 1, &EntryKeyTarget::QSO_POSTPONE_CLICK},
                                          {gui::VK_F1 + 2, &EntryKeyTarget::SWITCHTOTAB},
                                          {gui::VK_F4, &EntryKeyTarget::QSO_SPEICHERN_CLICK},
                                          {gui::VK_F1 + 6, &EntryKeyTarget::CALLBOOKDATACOMPLETE},
                                          {gui::VK_F1 + 7, &EntryKeyTarget::CALLBOOKDATAREPLACE},
                                          {gui::VK_F1 + 8, &EntryKeyTarget::CALLBOOKDIGREPLACE},
                                          {gui::VK_F12, &EntryKeyTarget::UPDATEBEGINTIME}};

}  // namespace qso
