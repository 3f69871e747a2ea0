#include "maintenance/refresh_choosers.h"

#include <array>
#include <vector>

#include "data/ref_servers.h"
#include "framework/grid/grid_build.h"
#include "platform/gui/edit.h"
#include "platform/gui/menus.h"
#include "platform/gui/messages.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/object_model.h"

namespace maintenance {

using xbase::Symbol;
using xbase::Value;

namespace {

constexpr std::array<int, 8> kWidths = {270, 50, 50, 40, 40, 30, 40, 40};
constexpr const char* kAnswer[] = {"ZN", "CN", "ITU", "DXCC", "WAE"};

}  // namespace

REFRESHLOGADDDXCC::REFRESHLOGADDDXCC(gui::Window* owner, int id, table::DbServer* server,
                                     Value extra)
    : REFRESHLOGADDDXCC_VO(owner, id, server, std::move(extra)) {
  SETNONRESIZE(false);
  gui::Menu& system = systemMenu();
  for (int i = 0; gui::MenuItem* item = system.at(nullptr, i); ++i)
    if (item->id() == gui::SC_CLOSE) {
      system.removeAt(nullptr, i);
      break;
    }
  framework::BRWBBROWSER* g = grid();
  table::DbServer* list = this->server();
  // A special-prefix table that did not open leaves the grid without columns.
  if (g && list) framework::buildEntityGrid(*g, *list, kWidths, *this);
}

Symbol REFRESHLOGADDDXCC::className() const {
  static const Symbol name("REFRESHLOGADDDXCC");
  return name;
}

void REFRESHLOGADDDXCC::SET_SCOPE(const std::string& key) {
  table::DbServer* list = server();
  if (!list || !list->used()) return;
  if (auto* entities = dynamic_cast<data::LA1_ADDDXCC*>(list))
    entities->SETSCOPE(Value(key));
  else
    list->setScope(Value(key), Value(key));
  list->goTop();
  if (framework::BRWBBROWSER* g = grid()) g->refresh();
}

void REFRESHLOGADDDXCC::SETINFOTEXT(const std::string& call, const std::string& date,
                                    const std::string& qth, const std::string& remarks) {
  const std::pair<const char*, const std::string*> texts[] = {
      {"CALLSIGNVAR", &call}, {"DATEVAR", &date}, {"QTHVAR", &qth}, {"REMARKSVAR", &remarks}};
  for (const auto& [name, text] : texts)
    if (gui::Window* c = control(name)) c->setCaption(*text);
}

void REFRESHLOGADDDXCC::ONPF12ORENTER() {
  table::DbServer* list = server();
  if (!list || !list->used() || list->eof()) return;
  std::vector<Value> answer;
  for (const char* field : kAnswer) answer.push_back(list->fieldGet(Value(field)));
  SET_SCOPE("#");
  SETINFOTEXT("", "", "", "");
  hide();
  if (auto asker = asker_.lock()) xbase::send(*asker, Symbol("REFRESHLOGSETADDDXCC"), answer);
}

void REFRESHLOGADDDXCC::CELLDOUBLECLICK() {
  ONPF12ORENTER();
}

void REFRESHLOGADDDXCC::destroy() {
  if (!alive()) return;
  if (framework::BRWBBROWSER* g = grid()) g->release();
  if (table::DbServer* list = server()) list->close();
  REFRESHLOGADDDXCC_VO::destroy();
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
