#include "import/qsoimpadddxcc.h"

#include <array>
#include <vector>

#include "data/ref_servers.h"
#include "framework/grid/grid_build.h"
#include "import/layouts/layout_rows.h"
#include "platform/gui/menus.h"
#include "platform/gui/messages.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace qsoimport {

using xbase::Symbol;
using xbase::Value;

namespace {

constexpr std::array<int, 8> kWidths = {270, 50, 50, 40, 40, 30, 40, 40};

constexpr const char* kAnswer[] = {"ZN", "CN", "ITU", "DXCC", "WAE"};

void removeClose(gui::Menu& menu) {
  for (int i = 0; gui::MenuItem* item = menu.at(nullptr, i); ++i)
    if (item->id() == gui::SC_CLOSE) {
      menu.removeAt(nullptr, i);
      return;
    }
}

}  // namespace

QSOIMPADDDXCC::QSOIMPADDDXCC(gui::Window* owner, int id, table::DbServer* server, Value extra)
    : QSOIMPADDDXCC_VO(owner, id, server, std::move(extra)) {
  SETNONRESIZE(false);
  removeClose(systemMenu());
  framework::BRWBBROWSER* g = grid();
  table::DbServer* list = this->server();
  // A special-prefix table that did not open leaves the grid without columns.
  if (!g || !list || !framework::buildEntityGrid(*g, *list, kWidths, *this)) return;
}

Symbol QSOIMPADDDXCC::className() const {
  static const Symbol name("QSOIMPADDDXCC");
  return name;
}

void QSOIMPADDDXCC::SET_SCOPE(const std::string& key) {
  table::DbServer* list = server();
  if (!list || !list->used()) return;
  if (auto* entities = dynamic_cast<data::LA1_ADDDXCC*>(list))
    entities->SETSCOPE(Value(key));
  else
    list->setScope(Value(key), Value(key));
  // The grid shows the new group from its first entity.
  list->goTop();
  if (framework::BRWBBROWSER* g = grid()) g->refresh();
}

void QSOIMPADDDXCC::SETINFOTEXT(const std::string& call, const std::string& date,
                                const std::string& qth, const std::string& remarks) {
  const std::pair<const char*, const std::string*> texts[] = {
      {"CALLSIGNVAR", &call}, {"DATEVAR", &date}, {"QTHVAR", &qth}, {"REMARKSVAR", &remarks}};
  for (const auto& [name, text] : texts)
    if (gui::Window* c = control(name)) c->setCaption(*text);
}

void QSOIMPADDDXCC::ONPF12ORENTER() {
  table::DbServer* list = server();
  if (!list || !list->used() || list->eof()) return;
  xbase::Array answer;
  for (const char* field : kAnswer) answer.add(list->fieldGet(Value(field)));
  SET_SCOPE("#");
  SETINFOTEXT("", "", "", "");
  hide();
  if (auto asker = asker_.lock()) {
    std::vector<Value> args(answer.items().begin(), answer.items().end());
    xbase::send(*asker, Symbol("QSOIMPSETADDDXCC"), args);
  }
}

void QSOIMPADDDXCC::CELLDOUBLECLICK(const Value&) {
  ONPF12ORENTER();
}

void QSOIMPADDDXCC::destroy() {
  if (!alive()) return;
  if (framework::BRWBBROWSER* g = grid()) g->release();
  if (table::DbServer* list = server()) list->close();
  QSOIMPADDDXCC_VO::destroy();
}

void defineAddDxccChooser() {
  defineAddDxccChooserLayout();
  auto def = xbase::defineClass<QSOIMPADDDXCC>("QSOIMPADDDXCC");
  def.inherits("QSOIMPADDDXCC_VO").factory(importFactory<QSOIMPADDDXCC>());
  def.method("SET_SCOPE", &QSOIMPADDDXCC::SET_SCOPE)
      .method("SETINFOTEXT", &QSOIMPADDDXCC::SETINFOTEXT)
      .method("ONPF12ORENTER", &QSOIMPADDDXCC::ONPF12ORENTER)
      .method("CELLDOUBLECLICK", [](QSOIMPADDDXCC& w, Value e) { w.CELLDOUBLECLICK(e); })
      .method("DESTROY", [](QSOIMPADDDXCC& w) { w.destroy(); });
}

}  // namespace qsoimport
