// The clients of a table server (windows, sub-forms, grids) and the notifications it sends them.
//
// Clients are told synchronously, in the order they registered. A server sends the codes below
// for its own movements and changes; codes the program sends (-1 "the log changed", or any
// other) reach every client unchanged. Suspension is counted: every suspend needs its resume,
// and nothing reaches a client while one is outstanding.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/xbase/value.h"

namespace table {

// Codes the program sends: a field of the current record changed; the current record was deleted.
inline constexpr int kNotifyFieldChange = 1;
inline constexpr int kNotifyDelete = 6;
// A bulk pass (replace, sort) has ended; the server stands on the record it started from.
inline constexpr int kNotifyCompletion = 2;
// The current record changed: skip, goto, seek, record number assigned.
inline constexpr int kNotifyRecordChange = 3;
inline constexpr int kNotifyGoTop = 4;
inline constexpr int kNotifyGoBottom = 5;
inline constexpr int kNotifyAppend = 7;
// The whole data set changed (zap, pack, reindex, a change of order, scope or filter): clients
// read it again.
inline constexpr int kNotifyFileChange = 10;

class Notifier {
 public:
  // What a client does with a notification: (code, description).
  using Client = std::function<void(int code, const xbase::Value& description)>;

  // Adds a client; returns its id for remove().
  int add(Client client);
  // Adds an object whose NOTIFY method (by name) gets (code, description). The object is held by
  // a checked reference: once it is destroyed it is skipped and dropped. Adding an object that is
  // a client already does nothing and returns its id.
  int add(xbase::Object& client);
  // False when there is no such client.
  bool remove(int id);
  bool remove(const xbase::Object& client);
  void clear();
  std::size_t size() const { return clients_.size(); }

  void suspend() { ++suspended_; }
  // Undoes one suspend(); extra resumes are ignored.
  void resume() {
    if (suspended_ > 0) --suspended_;
  }
  bool suspended() const { return suspended_ > 0; }

  // Calls every client unless suspended; false when suspended. Clients may add or remove clients
  // while being called: the ones present when the broadcast started and still present are called.
  bool broadcast(int code, const xbase::Value& description = {});

 private:
  struct Entry {
    int id;
    Client call;
    xbase::ObjectRef object;  // checked; empty for function clients
    const xbase::Object* identity = nullptr;
  };
  std::vector<Entry> clients_;
  int nextId_ = 1;
  int suspended_ = 0;
};

}  // namespace table
