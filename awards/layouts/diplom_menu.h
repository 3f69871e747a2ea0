// DIPLOM_MENU: the menu of the award result windows (and the DLD award window): record
// navigation in "&Edit", then the award commands on the bar, a toolbar of six buttons and the
// keys F11 and F12 (DIPLOM_MENU_ACCELERATOR). Five commands start grey; the evaluation that opens
// a window enables those the window serves.
#pragma once

#include "browse/window_menus.h"
#include "platform/gui/accelerators.h"

namespace awards {

class DIPLOM_MENU_ACCELERATOR : public gui::AcceleratorTable {
 public:
  DIPLOM_MENU_ACCELERATOR();
};

class DIPLOM_MENU : public browse::BrowseWindowMenu {
 public:
  DIPLOM_MENU();
  xbase::Symbol className() const override;
};

// Registers DIPLOM_MENU for creation by name.
void registerDiplomMenuClass();

}  // namespace awards
