// The lists the grid hands out to calls by name: a column's COLORCONDITION and the grid's
// KEYCOMMAND. Each is a view onto its owner's own list (ADD appends, CLEAR empties, COUNT), so a
// list read once and added to later still changes the column or grid it came from; a view
// whose owner is gone does nothing. BKEYCOMMAND(key code, receiver, method name) is the item
// added to KEYCOMMAND.
#pragma once

#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace grid {

class Column;
class Grid;

class KeyCommandItem final : public xbase::Object {
 public:
  KeyCommandItem(int key, xbase::Object* receiver, xbase::Symbol method);
  xbase::Symbol className() const override;
  int key = 0;
  xbase::ObjectRef receiver;  // checked: the item does not keep the receiver alive
  xbase::Symbol method;
};

class ConditionList final : public xbase::Object {
 public:
  explicit ConditionList(Column& column);
  xbase::Symbol className() const override;
  Column* column() const;

 private:
  xbase::ObjectRef column_;
};

class KeyCommandList final : public xbase::Object {
 public:
  explicit KeyCommandList(Grid& grid);
  xbase::Symbol className() const override;
  Grid* grid() const;

 private:
  xbase::ObjectRef grid_;
};

void registerListClasses();

}  // namespace grid
