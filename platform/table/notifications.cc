/*
 * Keeps a list of clients, either functions or objects, and passes each notification to them in
 * turn. add() returns an id that remove() accepts, and broadcast() works through a copy of the
 * ids, so the list may change while clients run.
 */
#include "platform/table/notifications.h"

#include <algorithm>

#include "platform/xbase/object_model.h"

namespace table {

int Notifier::add(Client client) {
  int id = nextId_++;
  clients_.push_back(Entry{id, std::move(client), {}, nullptr});
  return id;
}

int Notifier::add(xbase::Object& client) {
  // The address alone is not enough: a new object may occupy the memory of a destroyed one, whose
  // entry then no longer yields an object.
  for (const Entry& e : clients_)
    if (e.identity == &client && e.object.get()) return e.id;
  int id = nextId_++;
  clients_.push_back(Entry{id, {}, xbase::ObjectRef::checked(client), &client});
  return id;
}

bool Notifier::remove(int id) {
  auto it =
      std::find_if(clients_.begin(), clients_.end(), [&](const Entry& e) { return e.id == id; });
  if (it == clients_.end()) return false;
  clients_.erase(it);
  return true;
}

bool Notifier::remove(const xbase::Object& client) {
  auto it = std::find_if(clients_.begin(), clients_.end(),
                         [&](const Entry& e) { return e.identity == &client && e.object.get(); });
  if (it == clients_.end()) return false;
  clients_.erase(it);
  return true;
}

void Notifier::clear() {
  clients_.clear();
}

bool Notifier::broadcast(int code, const xbase::Value& description) {
  if (suspended()) return false;
  if (clients_.empty()) return true;
  std::vector<int> ids;
  ids.reserve(clients_.size());
  for (const Entry& e : clients_) ids.push_back(e.id);
  static const xbase::Symbol notify("NOTIFY");
  // Each id is looked up again because a client may change the list, which would invalidate an
  // iterator held across the call. Clients added meanwhile are not among the ids.
  for (int id : ids) {
    auto it =
        std::find_if(clients_.begin(), clients_.end(), [&](const Entry& e) { return e.id == id; });
    if (it == clients_.end()) continue;  // removed by an earlier client
    if (it->call) {
      Client call = it->call;  // the entry may go while it runs
      call(code, description);
      continue;
    }
    xbase::Object* object = it->object.get();
    if (!object) {
      clients_.erase(it);
      continue;
    }
    xbase::sendIfPresent(*object, notify, {xbase::Value(code), description});
  }
  return true;
}

}  // namespace table
