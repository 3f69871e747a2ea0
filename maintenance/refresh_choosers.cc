#include "maintenance/refresh_choosers.h"

#include "platform/gui/edit.h"
#include "platform/xbase/object_model.h"

namespace maintenance {

using xbase::Symbol;
using xbase::Value;

REFRESHLOGADDDXCC::REFRESHLOGADDDXCC(gui::Window* owner, int id, table::DbServer* server,
                                     Value extra)
    : REFRESHLOGADDDXCC_VO(owner, id, server, std::move(extra)) {
  makeChooser();
}

Symbol REFRESHLOGADDDXCC::className() const {
  static const Symbol name("REFRESHLOGADDDXCC");
  return name;
}

REFRESHLOGQRG::REFRESHLOGQRG(gui::Window* owner) : REFRESHLOGQRG_VO(owner) {}

Symbol REFRESHLOGQRG::className() const {
  static const Symbol name("REFRESHLOGQRG");
  return name;
}

std::string REFRESHLOGQRG::NEWQRG() const {
  auto* field = dynamic_cast<gui::Edit*>(control("QRGSLE"));
  return field && !ended() ? field->currentText() : answer_;
}

void REFRESHLOGQRG::setNEWQRG(const std::string& frequency) {
  if (auto* field = dynamic_cast<gui::Edit*>(control("QRGSLE"))) field->setText(frequency);
}

void REFRESHLOGQRG::setLOGGEDMODE(const std::string& mode) {
  if (gui::Window* text = control("MODEFT")) text->setCaption(mode);
}

void REFRESHLOGQRG::OKPB() {
  answer_ = NEWQRG();
  ENDDIALOG(1);
}

void REFRESHLOGQRG::CANCELPB() {
  if (gui::Window* o = owner()) xbase::sendIfPresent(*o, Symbol("CANCELPB"));
  ENDDIALOG(2);
}

}  // namespace maintenance
