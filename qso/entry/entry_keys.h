// The entry window's function keys and the window operations they run: the same in the window's
// own edit fields and in those of its award page.
#pragma once

#include "platform/gui/messages.h"

namespace qso {

struct EntryKey {
  int key;
  const char* operation;  // a method of the entry window, sent by name
};

inline constexpr EntryKey kEntryKeys[] = {
    {gui::VK_F1 + 1, "QSO_POSTPONE"},        {gui::VK_F1 + 2, "SWITCHTOTAB"},
    {gui::VK_F4, "QSO_SPEICHERN"},           {gui::VK_F1 + 6, "CALLBOOKDATACOMPLETE"},
    {gui::VK_F1 + 7, "CALLBOOKDATAREPLACE"}, {gui::VK_F1 + 8, "CALLBOOKDIGREPLACE"},
    {gui::VK_F12, "UPDATEBEGINTIME"}};

}  // namespace qso
