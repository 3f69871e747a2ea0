// What a grid reads and writes: a data source positioned one row at a time. The grid never
// reads a source whole: it positions from a known row by skip and goTo and reads the rows it
// shows. Two sources exist: TableSource (a table server, in its controlling order with scope,
// filter and deleted-record visibility) and ArrayServer (rows of values).
//
// Positioning through this interface is silent: the server's other clients are not told. The
// grid tells them once it has settled on its current row (announce).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace grid {

// A row's identity: the record number of a table, the 1-based row number of an array.
using RowId = std::int64_t;

struct FieldDef {
  xbase::Symbol name;
  char type = 'C';
  int width = 0;
  int decimals = 0;
};

class DataSource {
 public:
  virtual ~DataSource() = default;

  // What `Server` names in expression columns: the server object itself.
  virtual xbase::Object& serverObject() = 0;
  virtual const std::vector<FieldDef>& fields() const = 0;
  // 0-based index of the field of that name, -1 when there is none.
  int fieldIndex(xbase::Symbol name) const;

  // Silent positioning. Each returns false at end (or start) of the data; skip past the last row
  // leaves eof() true, before the first bof() true and the first row current.
  virtual bool goTop() = 0;
  virtual bool goBottom() = 0;
  virtual bool skip(std::int64_t n) = 0;
  // False when the row is gone or not shown (filter, scope, relation).
  virtual bool goTo(RowId id) = 0;
  virtual RowId current() const = 0;
  virtual bool eof() const = 0;
  virtual bool bof() const = 0;
  virtual bool deleted() const { return false; }

  // Field `index` (0-based) of the current row; NIL outside the fields or at eof.
  virtual xbase::Value fieldGet(int index) const = 0;
  // Writes field `index` of the current row through the server's locks and stores it. False,
  // with nothing changed, when the row cannot be locked or the source is read-only.
  virtual bool fieldPut(int index, const xbase::Value& value) = 0;

  // Puts the server back where it stood, exactly (a hidden record, the end of the data),
  // silently: reading rows for a refresh must not move it behind its other clients' backs.
  virtual void restore(RowId id, bool atEof) = 0;
  // Makes `id` the server's current row and tells its other clients, once, that it moved.
  virtual void announce(RowId id) = 0;
  // Where the current row lies in the data, 0 (top) to 1 (bottom), estimated cheaply: the
  // vertical scroll thumb.
  virtual double position() = 0;
  // Positions (silently) near `fraction` (0 top, 1 bottom) of the data: a dropped thumb.
  virtual bool goToPosition(double fraction) = 0;
  // Reads again what may have changed behind the grid's back (rows changed in place).
  virtual void reload() {}

  // The server's notifications (codes of table/notifications.h) go to `listener` until
  // detach(); moves made through this interface send none.
  using Listener = std::function<void(int code)>;
  virtual void attach(Listener listener) = 0;
  virtual void detach() = 0;
};

// A value as a cell shows it: texts as they are, numbers by their field layout, dates in the
// date format, logicals "T"/"F"; laid out by `picture` when one is given.
std::string displayText(const xbase::Value& value, const std::string& picture);

}  // namespace grid
