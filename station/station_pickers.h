// SHOWRIGS, SHOWTXS, SHOWANTS: the lists of stations, transceivers and antennas from which the
// operator picks the equipment of the QSO in the entry window, and their context menus
// RIGFILEMENU, TXFILEMENU, ANTFILEMENU on its RIG, TX and Ant fields. A pick hands the record's
// ID to the caller's PUTRIG / PUTTX / PUTANT, focuses the caller and ends the list. GUI thread.
#pragma once

#include <string>

#include "browse/picker_window.h"
#include "platform/gui/menus.h"

namespace station {

// What tells the three lists apart.
struct EquipmentKind {
  const char* className;  // SHOWRIGS ...
  const gui::LayoutSpec* layout;
  const char* section;      // grid colours in the configuration's grid layout file
  const char* bag;          // the temporary order file and its tag, program folder
  const char* putMethod;    // the caller's method that takes the chosen ID
  const char* clearMethod;  // the caller's method that forgets the list
  bool hasStation;          // STATION must be filled for "all"
  bool hasAntenna;          // ANTENNE must be filled for "all"
};

class EquipmentPicker : public browse::PICKERWINDOW {
 public:
  EquipmentPicker(gui::Window* owner, const EquipmentKind& kind);
  xbase::Symbol className() const override;

  // The records whose frequency range holds VAL(qrg), both ends included.
  bool SETRIGFILTERQRG(const std::string& qrg);
  // The records with a description: STATION and/or ANTENNE not empty, as the kind has them.
  bool SETRIGFILTERNOTEMPTY();

 protected:
  void pick() override;

 private:
  const EquipmentKind& kind_;
};

class SHOWRIGS : public EquipmentPicker {
 public:
  explicit SHOWRIGS(gui::Window* owner);
};
class SHOWTXS : public EquipmentPicker {
 public:
  explicit SHOWTXS(gui::Window* owner);
};
class SHOWANTS : public EquipmentPicker {
 public:
  explicit SHOWANTS(gui::Window* owner);
};

class RIGFILEMENU : public gui::Menu {
 public:
  RIGFILEMENU();
  xbase::Symbol className() const override;
};
class TXFILEMENU : public gui::Menu {
 public:
  TXFILEMENU();
  xbase::Symbol className() const override;
};
class ANTFILEMENU : public gui::Menu {
 public:
  ANTFILEMENU();
  xbase::Symbol className() const override;
};

// Registers the tables, the three lists and their menus by name.
void registerPickerClasses();

}  // namespace station
