// The serial-line lists the station link dialogs share, and what they keep when nothing is
// chosen. Ports are offered as "COM1" ... "COMn" and the serial devices present; a stored device
// path that is absent is shown all the same, so a save keeps it. Parity is offered as "Even",
// "Mark", "None", "Odd", "Space" with the port's codes 2, 3, 0, 1, 4 as values; baud rates from
// 300 to 115200; poll intervals as "Off" (0) and "2" ... "9" seconds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/combobox.h"

namespace config {

// Where serial devices are looked for: every entry of `byIdFolder`, then the ttyUSB* and
// ttyACM* entries of `devFolder`.
struct SerialDeviceFolders {
  std::string byIdFolder = "/dev/serial/by-id";
  std::string devFolder = "/dev";
};
// The folders the dialogs look in; tests point them elsewhere.
SerialDeviceFolders& serialDeviceFolders();

// "COM1" ... "COM<comCount>", then the devices present, each in name order.
std::vector<std::string> serialPortNames(int comCount);

// Fills `box` with the port names and selects `stored` (without case); a stored device path
// that is not present is added at the end and selected.
void fillPortBox(gui::ComboBox* box, int comCount, const std::string& stored);
void fillBaudBox(gui::ComboBox* box, std::int32_t stored);
void fillParityBox(gui::ComboBox* box, std::uint8_t stored);
void fillPollBox(gui::ComboBox* box, std::uint8_t stored);

// Gives the buttons of DATABITSGRP (SEVENBITSRB, EIGHTBITSRB) the values "7" and "8" and those
// of STOPBITSGRP (STOP1BITRB, STOP2BITRB) "0" and "2"; `control` finds a control by name.
void bindBitGroups(const std::function<gui::Window*(const char*)>& control);

// Presses the button of a bit group (data bits "7"/"8", stop bits "0"/"2") whose value is
// `stored` written as a number; a value no button has leaves none pressed.
void showBits(gui::Window* group, std::uint8_t stored);
// The pressed button's value as a number, `stored` when none is pressed.
std::uint8_t chosenBits(const gui::Window* group, std::uint8_t stored);

// The chosen port's text, `stored` when none is chosen.
std::string chosenPort(const gui::ComboBox* box, const std::string& stored);
// The chosen item's value as a number, `stored` when none is chosen.
std::int64_t chosenNumber(const gui::ComboBox* box, std::int64_t stored);

}  // namespace config
