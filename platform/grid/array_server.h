// BARRAYSERVER: rows of values shown and edited by a grid. Each row is an array whose element
// n is field n; the field structure gives {name, type, length, decimals} per field, and a name
// may be a caption (" 20m"). Edits change the row arrays themselves, so the owner's array sees
// them; rows changed in place by the owner show after the grid's REFRESH.
//
// The rows shown are the data rows in order (record order, or the order CREATEORDER made),
// less those the filter rejects and, for the child of a selective relation, those whose
// related field differs from the parent's current row. Row identity (RECNO) is the 1-based
// position in the data array.
//
// Notifications as a table server sends them (notifications.h): moves made by name 3/4/5,
// APPEND 7, DELETE and every change of order, filter or relation 10.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/grid/data_source.h"
#include "platform/grid/row_server.h"
#include "platform/table/notifications.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/value.h"

namespace grid {

class ArrayServer final : public xbase::Object,
                          public DataSource,
                          public std::enable_shared_from_this<ArrayServer> {
 public:
  // `rows`: the data, shared with the caller; `structure`: {{name, type, length, decimals}, ...}.
  ArrayServer(xbase::Array rows, const xbase::Array& structure);
  ~ArrayServer() override;
  ArrayServer(const ArrayServer&) = delete;
  ArrayServer& operator=(const ArrayServer&) = delete;
  xbase::Symbol className() const override;

  const xbase::Array& rows() const { return rows_; }
  // Every row shown, in order (for tests and small owners).
  std::size_t shownCount();

  // --- DataSource ---
  xbase::Object& serverObject() override { return *this; }
  const std::vector<FieldDef>& fields() const override { return fields_; }
  bool goTop() override;
  bool goBottom() override;
  bool skip(std::int64_t n) override;
  bool goTo(RowId id) override;
  RowId current() const override;
  bool eof() const override;
  bool bof() const override { return bof_; }
  xbase::Value fieldGet(int index) const override;
  bool fieldPut(int index, const xbase::Value& value) override;
  void restore(RowId id, bool atEof) override;
  void announce(RowId id) override;
  double position() override;
  bool goToPosition(double fraction) override;
  void reload() override { dirty_ = true; }
  void attach(Listener listener) override;
  void detach() override;

  // --- The server's own operations, as the system calls them; moves notify ---
  bool GOTOP();
  bool GOBOTTOM();
  bool SKIP(std::int64_t n = 1);
  bool GOTO(RowId id);
  // Adds a row of empty values (blanks for C, 0 for N, false for L) that becomes current.
  bool APPEND();
  // Removes the current row from the data; the next shown row becomes current.
  bool DELETE();
  bool COMMIT() { return true; }
  // Field by 1-based number or by name; NIL / no change for an unknown field.
  xbase::Value FIELDGET(const xbase::Value& field) const;
  xbase::Value FIELDPUT(const xbase::Value& field, const xbase::Value& value);
  // Orders the rows by the value of `keyText` (`Server` naming the row), ties in data order.
  // False, order unchanged, when the text does not compile.
  bool CREATEORDER(const std::string& keyText);
  // Shows only rows for which `text` holds (fields by name, `Server:` as in conditions); an
  // empty text clears. False, filter unchanged, when it does not compile.
  bool SETFILTER(const std::string& text);
  bool CLEARFILTER() { return SETFILTER({}); }
  // `child` then shows only rows whose field `field` equals this server's current row's.
  bool SETSELECTIVERELATION(ArrayServer& child, const std::string& field);
  void CLEARRELATION();
  table::Notifier& clients() { return clients_; }

 private:
  void rebuild() const;  // view_ from rows, order, filter and relation
  bool shown(std::size_t row) const;
  const xbase::Value* cell(int index) const;
  void notify(int code);
  void moved(int code);  // notifies and repositions the related child
  void followParent();
  // Evaluates `e` on data row `row`; NIL when it fails.
  xbase::Value evaluateOn(const xbase::Expression& e, std::size_t row) const;

  xbase::Array rows_;
  std::vector<FieldDef> fields_;
  mutable std::vector<std::size_t> view_;  // data rows shown, 0-based, in order
  mutable bool dirty_ = true;
  std::size_t pos_ = 0;  // index into view_; view_.size() is eof
  RowId currentId_ = 0;  // the data row at pos_, to find it again after a rebuild
  bool bof_ = false;
  std::vector<std::size_t> order_;  // data rows in key order; empty: data order
  xbase::Expression filter_;
  int relatedField_ = -1;      // this server's field compared with the parent's
  xbase::Value relatedValue_;  // the parent's value; rows differing are hidden
  bool related_ = false;       // this server is the child of a relation
  ArrayServer* child_ = nullptr;
  int childField_ = -1;  // the parent's field giving the child's value
  ArrayServer* parent_ = nullptr;
  table::Notifier clients_;
  Listener listener_;
  int listenerId_ = 0;
  bool announcing_ = false;
  std::shared_ptr<xbase::Schema> schema_;  // fields by name for filter and key texts
  mutable std::unique_ptr<xbase::ArrayRowBinding> binding_;  // the probed row as a record
  mutable std::ptrdiff_t probe_ = -1;  // a data row read in place of the current one
  mutable RowServer row_{*this};       // `Server` for filter and order keys
};

// Registers BARRAYSERVER for creation and calls by name.
void registerArrayServerClass();

}  // namespace grid
