/*
 * Moves values between the current record of a server and the controls linked to its fields. A
 * binding links the container's children by name, then registers as a client of the server, whose
 * notifications make it read controls again; writing back happens only on request and only for
 * changed controls. Both directions go through VALUE by name, so a control of any class that has
 * it can take part, while edits add a type, a picture and a change flag of their own.
 */
#include "platform/gui/form_binding.h"

#include <algorithm>

#include "platform/gui/control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/hyperlabel.h"
#include "platform/xbase/object_model.h"

namespace gui {

namespace {

const xbase::Symbol& valueSymbol() {
  static const xbase::Symbol name("VALUE");
  return name;
}

bool isRefreshCode(int code) {
  return code == table::kNotifyRecordChange || code == table::kNotifyGoTop ||
         code == table::kNotifyGoBottom || code == table::kNotifyAppend ||
         code == table::kNotifyFileChange;
}

// The server's field specifications by field position (index 0 unused; NIL where none).
std::vector<xbase::Value> specsByField(table::DbServer& server) {
  // Field positions start at 1, hence the extra element; linkWith relies on this size when it
  // indexes by field.
  std::vector<xbase::Value> specs(std::size_t(std::max(0, server.fcount())) + 1);
  xbase::Array pairs = server.fieldSpecs();
  for (std::size_t i = 1; i <= pairs.size(); ++i) {
    const xbase::Array& pair = pairs.at(i).asArray();
    const int pos = server.fieldPos(pair.at(1).asSymbol().name());
    // Names the server does not know are skipped, and the first specification given for a field
    // wins.
    if (pos > 0 && std::size_t(pos) < specs.size() && specs[std::size_t(pos)].isNil())
      specs[std::size_t(pos)] = pair.at(2);
  }
  return specs;
}

// LINKDF with the server's specifications at hand.
bool linkWith(Window& control, table::DbServer& server, int field,
              const std::vector<xbase::Value>& specs) {
  if (!server.used() || field < 1 || field > server.fcount()) return false;
  control.setFieldLink(&server, field);
  const xbase::Value& held = specs[std::size_t(field)];
  if (auto* spec = held.objectAs<table::FieldSpecification>()) {
    applyFieldSpec(control, *spec);
    // A hyperlabel the control already has takes precedence over the field's label.
    if (!control.hyperLabel()) {
      const table::Label& l = spec->label();
      control.setHyperLabel(
          std::make_shared<HyperLabel>(l.name, l.caption, l.description, l.helpContext));
    }
  } else if (auto* edit = dynamic_cast<Edit*>(&control)) {
    // A plain server: the file's own structure.
    const xbase::Value pos(field);
    std::string type = server.fieldInfo(table::DBS_TYPE, pos).asString();
    edit->setFieldSpec(type.empty() ? 'C' : type[0],
                       int(server.fieldInfo(table::DBS_LEN, pos).asNumber()),
                       int(server.fieldInfo(table::DBS_DEC, pos).asNumber()));
  }
  // Comes last because writing VALUE formats by the type, width and picture set above.
  readControl(control);
  return true;
}

}  // namespace

void applyFieldSpec(Window& control, const table::FieldSpecification& spec) {
  auto* edit = dynamic_cast<Edit*>(&control);
  if (!edit) return;
  edit->setFieldSpec(spec.type(), spec.width(), spec.decimals());
  // An empty picture leaves the one the edit already has.
  if (!spec.picture().empty()) edit->setPicture(fieldPicture(spec.type(), spec.picture()));
}

bool linkControl(Window& control, table::DbServer& server, int field) {
  // Tested here as well as in linkWith, so that specsByField is not run on a server that is not in
  // use.
  if (!server.used() || field < 1 || field > server.fcount()) return false;
  return linkWith(control, server, field, specsByField(server));
}

void unlinkControl(Window& control) {
  control.setFieldLink(nullptr, 0);
}

// Null both for a control without a link and for one linked to another kind of server; callers
// treat the two alike.
table::DbServer* linkedServerOf(const Window& control) {
  return dynamic_cast<table::DbServer*>(control.linkedServer());
}

xbase::Value controlValue(Window& control) {
  // A control without a readable VALUE gives NIL instead of an error.
  if (!xbase::hasAccess(control, valueSymbol())) return {};
  return xbase::get(control, valueSymbol());
}

bool setControlValue(Window& control, const xbase::Value& value) {
  if (!xbase::hasAssign(control, valueSymbol())) return false;
  xbase::set(control, valueSymbol(), value);
  return true;
}

void readControl(Window& control) {
  table::DbServer* server = linkedServerOf(control);
  if (!server || !server->used()) return;
  setControlValue(control, server->fieldGet(xbase::Value(control.linkedField())));
  if (auto* edit = dynamic_cast<Edit*>(&control)) {
    // A value from the record is no change by the user; a flag left on would make the next
    // writeControl put it back.
    edit->setValueChanged(false);
    edit->setModified(false);
  }
}

bool controlChanged(Window& control) {
  // An edit goes by its flag alone, so text typed and then restored still counts as changed. Other
  // controls are compared with the field as it stands now.
  if (auto* edit = dynamic_cast<Edit*>(&control)) return edit->valueChanged();
  table::DbServer* server = linkedServerOf(control);
  if (!server || !server->used()) return false;
  if (!xbase::hasAccess(control, valueSymbol())) return false;
  return !sameItemValue(controlValue(control),
                        server->fieldGet(xbase::Value(control.linkedField())));
}

bool writeControl(Window& control) {
  table::DbServer* server = linkedServerOf(control);
  if (!server || !server->used() || server->eof() || !controlChanged(control)) return false;
  server->fieldPut(xbase::Value(control.linkedField()), controlValue(control));
  // Cleared only after fieldPut, so an exception from it leaves the edit marked as changed.
  // MODIFIED is not touched.
  if (auto* edit = dynamic_cast<Edit*>(&control)) edit->setValueChanged(false);
  return true;
}

// --- FormBinding ---

FormBinding::~FormBinding() {
  // The registered callback holds a bare pointer to this binding, so it must be removed before the
  // binding goes.
  if (table::DbServer* s = server(); s && clientId_) s->clients().remove(clientId_);
}

table::DbServer* FormBinding::server() const {
  return dynamic_cast<table::DbServer*>(server_.get());
}

// Collected afresh from the container's handle on each call, so a container that has ended simply
// gives an empty list.
std::vector<Window*> FormBinding::controls() const {
  std::vector<Window*> list;
  if (Window* c = findWindow(container_))
    for (Window* w : c->ownedWindows())
      if (w->isChild() && w->alive()) list.push_back(w);
  return list;
}

bool FormBinding::use(table::DbServer& server) {
  // The old binding goes first, even when the new server then proves not to be in use and nothing
  // is linked.
  unlink();
  if (!server.used()) return false;
  server_ = xbase::ObjectRef::checked(server);
  const std::vector<xbase::Value> specs = specsByField(server);
  for (Window* c : controls()) {
    if (c->nameSymbol().empty()) continue;
    if (int pos = server.fieldPos(c->nameSymbol().name()); pos > 0)
      linkWith(*c, server, pos, specs);
  }
  // The id is kept because unlink and the destructor need it to take the callback out again; 0
  // means not registered.
  clientId_ = server.clients().add(
      [this](int code, const xbase::Value& description) { notify(code, description); });
  return true;
}

void FormBinding::unlink() {
  // Fetched before server_ is cleared, as the loop needs it to spare controls linked to other
  // servers. With nothing bound the call does no harm.
  table::DbServer* s = server();
  if (s && clientId_) s->clients().remove(clientId_);
  clientId_ = 0;
  for (Window* c : controls())
    if (s && linkedServerOf(*c) == s) unlinkControl(*c);
  server_ = {};
}

// Takes in every linked child, also one linked by hand to another server.
void FormBinding::readAll() {
  for (Window* c : controls())
    if (c->alive() && linkedServerOf(*c)) readControl(*c);
}

int FormBinding::writeChanged() {
  int written = 0;
  for (Window* c : controls())
    if (c->alive() && writeControl(*c)) ++written;
  return written;
}

void FormBinding::notify(int code, const xbase::Value& description) {
  table::DbServer* s = server();
  if (code == table::kNotifyFieldChange && s) {
    std::string name = description.isSymbol()   ? std::string(description.asSymbol().name())
                       : description.isString() ? description.asString()
                                                : std::string();
    // A description that is neither symbol nor string leaves the name empty and the position 0, so
    // no control is read.
    const int pos = name.empty() ? 0 : s->fieldPos(name);
    for (Window* c : controls())
      if (pos > 0 && c->linkedField() == pos && linkedServerOf(*c) == s) readControl(*c);
  } else if (isRefreshCode(code)) {
    readAll();
  }
  // Runs for every code, including those that refresh nothing, and after the controls were read,
  // so the handler sees their new values.
  if (after) after(code, description);
}

}  // namespace gui
