/*
 * Shows the entities of one group, waits for a choice and sends it to the asking window. The
 * constructor binds the table; makeChooser then needs that table and the grid to set up the
 * columns. For each question SET_SCOPE picks the group and SETINFOTEXT fills the texts, and
 * ONPF12ORENTER answers and empties both again.
 */
#include "browse/entity_chooser.h"

#include <vector>

#include "data/ref_servers.h"
#include "framework/grid/grid_build.h"
#include "framework/icons.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/menus.h"
#include "platform/gui/messages.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/object_model.h"

namespace browse {

using xbase::Symbol;
using xbase::Value;

namespace {

constexpr std::array<int, 8> kWidths = {270, 50, 50, 40, 40, 30, 40, 40};
// The asking window receives the values in this order, so changing it changes the meaning of its
// arguments.
constexpr const char* kAnswer[] = {"ZN", "CN", "ITU", "DXCC", "WAE"};

}  // namespace

EntityChooser::EntityChooser(gui::Window* owner, const gui::LayoutSpec& layout,
                             table::DbServer* server, std::string_view layoutClass, Symbol answer)
    : framework::DTAWINDOW(owner, &layout), answer_(answer) {
  if (framework::BRWBBROWSER* g = grid()) g->editable = false;
  const std::string title = this->layout().caption();
  setCaption(title);
  setHyperLabel(std::make_shared<gui::HyperLabel>(Symbol(layoutClass), title));
  setIcon(framework::VELAICON());
  // The member keeps the chooser's own table alive while the window uses it. A table passed in is
  // used directly, and destroy closes either kind.
  if (!server) {
    ownList_ = std::make_shared<data::LA1_ADDDXCC>();
    server = ownList_.get();
  }
  use(*server);
}

EntityChooser::~EntityChooser() = default;

framework::BRWBBROWSER* EntityChooser::grid() const {
  return dynamic_cast<framework::BRWBBROWSER*>(layout().control(100));
}

void EntityChooser::makeChooser() {
  SETNONRESIZE(false);
  gui::Menu& system = systemMenu();
  for (int i = 0; gui::MenuItem* item = system.at(nullptr, i); ++i)
    if (item->id() == gui::SC_CLOSE) {
      // Removing an item shifts those behind it, so the loop stops here instead of counting on.
      system.removeAt(nullptr, i);
      break;
    }
  framework::BRWBBROWSER* g = grid();
  table::DbServer* list = server();
  // A special-prefix table that did not open leaves the grid without columns.
  if (g && list) framework::buildEntityGrid(*g, *list, kWidths, *this);
}

void EntityChooser::SET_SCOPE(const std::string& key) {
  table::DbServer* list = server();
  if (!list || !list->used()) return;
  // The special-prefix table has its own scope method; another server gets the key as both top and
  // bottom limit.
  if (auto* entities = dynamic_cast<data::LA1_ADDDXCC*>(list))
    entities->SETSCOPE(Value(key));
  else
    list->setScope(Value(key), Value(key));
  // The grid shows the new group from its first entity.
  list->goTop();
  if (framework::BRWBBROWSER* g = grid()) g->refresh();
}

void EntityChooser::SETINFOTEXT(const std::string& call, const std::string& date,
                                const std::string& qth, const std::string& remarks) {
  const std::pair<const char*, const std::string*> texts[] = {
      {"CALLSIGNVAR", &call}, {"DATEVAR", &date}, {"QTHVAR", &qth}, {"REMARKSVAR", &remarks}};
  for (const auto& [name, text] : texts)
    if (gui::Window* c = control(name)) c->setCaption(*text);
}

void EntityChooser::ONPF12ORENTER() {
  table::DbServer* list = server();
  if (!list || !list->used() || list->eof()) return;
  std::vector<Value> answer;
  // The fields are read before the scope becomes "#", which takes the chosen record out of view.
  for (const char* field : kAnswer) answer.push_back(list->fieldGet(Value(field)));
  SET_SCOPE("#");
  SETINFOTEXT("", "", "", "");
  hide();
  // Sent last, when the chooser is already empty and hidden: a new question asked from within the
  // handler is not wiped afterwards.
  if (auto asker = asker_.lock()) xbase::send(*asker, answer_, answer);
}

void EntityChooser::destroy() {
  if (!alive()) return;
  // The grid lets go before its table closes; a repeated destroy has already returned above.
  if (framework::BRWBBROWSER* g = grid()) g->release();
  if (table::DbServer* list = server()) list->close();
  framework::DTAWINDOW::destroy();
}

}  // namespace browse
