// A grid's view of a table server: the server's own work area, moved silently while the grid
// reads the rows it shows, in the server's controlling order within its scope and filter.
// Edits lock the record, write and commit through the server, and release the lock they took.
#pragma once

#include <vector>

#include "platform/grid/data_source.h"
#include "platform/table/dbserver.h"

namespace grid {

class TableSource final : public DataSource {
 public:
  // The server is held by a checked reference: once it is destroyed the source is empty (no
  // rows, nothing written) and detaching touches nothing.
  explicit TableSource(table::DbServer& server);
  ~TableSource() override;
  TableSource(const TableSource&) = delete;
  TableSource& operator=(const TableSource&) = delete;

  table::DbServer& server() { return server_; }

  xbase::Object& serverObject() override { return server_; }
  const std::vector<FieldDef>& fields() const override { return fields_; }
  bool goTop() override;
  bool goBottom() override;
  bool skip(std::int64_t n) override;
  bool goTo(RowId id) override;
  RowId current() const override { return open() ? server_.recNo() : 0; }
  bool eof() const override { return !open() || server_.eof(); }
  bool bof() const override { return !open() || server_.bof(); }
  bool deleted() const override { return open() && server_.deleted(); }
  xbase::Value fieldGet(int index) const override;
  bool fieldPut(int index, const xbase::Value& value) override;
  void restore(RowId id, bool atEof) override;
  void announce(RowId id) override;
  double position() override;
  bool goToPosition(double fraction) override;
  void reload() override;
  void attach(Listener listener) override;
  void detach() override;

 private:
  void readFields();
  // The server still exists and has its table open.
  bool open() const { return ref_.get() != nullptr && server_.used(); }

  table::DbServer& server_;
  xbase::ObjectRef ref_;  // checked: reads null once the server is gone
  std::vector<FieldDef> fields_;
  Listener listener_;
  int clientId_ = 0;         // our entry among the server's clients; 0 when not attached
  bool announcing_ = false;  // our own announce is being broadcast
};

}  // namespace grid
