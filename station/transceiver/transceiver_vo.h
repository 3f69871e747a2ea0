// TRANSCEIVER_VO: the layout of the manual transceiver window "Transceiver_vo": the frequency
// field QRGSLE between its megahertz and 10 Hz spin controls, "&Set QRG", the automatic update
// check box, the six mode buttons in their group and the large mode display. TRANSCEIVER gives
// it its behaviour. GUI thread only.
#pragma once

#include "framework/windows/dtawindow.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/spinner.h"

namespace station::transceiver {

// The frequency field: Backspace, Delete and every typed character but a decimal digit, point
// or comma are swallowed, so with its picture and overwrite typing only digits over the
// picture's places change it; a point (or a decimal comma) sets the megahertz typed before it
// in place (pointTyped). Pasted text is typed the same way. Return clicks "&Set QRG".
class QRGSLE : public gui::SingleLineEdit {
 public:
  QRGSLE(gui::Window* owner, int id);
  xbase::Symbol className() const override;
  std::int64_t dispatch(const gui::Message& m) override;

 protected:
  // Return is the field's own key.
  std::int64_t dialogCode(int key) const override;

 private:
  void typePoint();
  // The clipboard's text, one character after the other as if typed.
  void typePasted();
};

const gui::LayoutSpec& transceiverLayout();

class TRANSCEIVER_VO : public framework::DTAWINDOW {
 public:
  explicit TRANSCEIVER_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  QRGSLE* QRG_SLE = nullptr;
  gui::PushButton* PB_SETQRG_BUTTON = nullptr;  // "&Set QRG"
  gui::CheckBox* UPDATEXMTR = nullptr;
  gui::VerticalSpinner* VS_MHZ = nullptr;
  gui::VerticalSpinner* VS_10HZ = nullptr;
  gui::RadioButtonGroup* RBGROUP = nullptr;
  gui::FixedText* MODETEXT = nullptr;
};

// Registers QRGSLE by name (the layout makes its field by class name).
void registerQrgSleClass();

}  // namespace station::transceiver
