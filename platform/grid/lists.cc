/*
 * Lets calls by name fill, empty and count a column's colour conditions and a grid's key commands.
 * The list objects store no items: they look up their owner on each call and pass the work on to
 * it. A key command is first built as an item, which ADD then unpacks into key, receiver and
 * method for the grid. registerListClasses defines the names through which all this is reached.
 */
#include "platform/grid/lists.h"

#include <memory>

#include "platform/grid/column.h"
#include "platform/grid/grid.h"
#include "platform/xbase/class_registry.h"

namespace grid {

// A null receiver is accepted here and leaves an empty reference; it is KEYCOMMAND's ADD that
// later refuses such an item.
KeyCommandItem::KeyCommandItem(int key, xbase::Object* receiver, xbase::Symbol method)
    : key(key),
      receiver(receiver ? xbase::ObjectRef::checked(*receiver) : xbase::ObjectRef()),
      method(method) {}

xbase::Symbol KeyCommandItem::className() const {
  static const xbase::Symbol name("BKEYCOMMAND");
  return name;
}

ConditionList::ConditionList(Column& column) : column_(xbase::ObjectRef::checked(column)) {}

xbase::Symbol ConditionList::className() const {
  static const xbase::Symbol name("BCOLORCONDITIONLIST");
  return name;
}

// dynamic_cast passes null through, so callers need one test for both a vanished owner and an
// object of another type.
Column* ConditionList::column() const {
  return dynamic_cast<Column*>(column_.get());
}

KeyCommandList::KeyCommandList(Grid& grid) : grid_(xbase::ObjectRef::checked(grid)) {}

xbase::Symbol KeyCommandList::className() const {
  static const xbase::Symbol name("BKEYCOMMANDLIST");
  return name;
}

Grid* KeyCommandList::grid() const {
  return dynamic_cast<Grid*>(grid_.get());
}

void registerListClasses() {
  using xbase::Value;
  xbase::defineClass<KeyCommandItem>("BKEYCOMMAND")
      .factory([](int key, xbase::Object* receiver, xbase::Symbol method) {
        return std::make_shared<KeyCommandItem>(key, receiver, method);
      })
      .access("KEY", [](KeyCommandItem& k) { return k.key; })
      .access("METHOD", [](KeyCommandItem& k) { return k.method; })
      .access("RECEIVER", [](KeyCommandItem& k) {
        // Looked up at each read, so a receiver that has since gone reads as NIL.
        xbase::Object* r = k.receiver.get();
        return r ? Value::checked(*r) : Value();
      });
  xbase::defineClass<ConditionList>("BCOLORCONDITIONLIST")
      .method("ADD",
              [](ConditionList& list, ColorCondition* condition) {
                Column* column = list.column();
                if (!column || !condition) return false;
                column->conditions.push_back(sharedCondition(*condition));
                return true;
              })
      .method("CLEAR",
              [](ConditionList& list) {
                if (Column* column = list.column()) column->conditions.clear();
              })
      .access("COUNT", [](ConditionList& list) {
        Column* column = list.column();
        return column ? int(column->conditions.size()) : 0;
      });
  xbase::defineClass<KeyCommandList>("BKEYCOMMANDLIST")
      .method("ADD",
              [](KeyCommandList& list, KeyCommandItem* item) {
                Grid* grid = list.grid();
                // A null item also gives a null receiver, so the test below stops before it reads
                // item->method.
                xbase::Object* receiver = item ? item->receiver.get() : nullptr;
                if (!grid || !receiver || item->method.empty()) return false;
                grid->addKeyCommand(item->key, *receiver, item->method);
                return true;
              })
      .method("CLEAR",
              [](KeyCommandList& list) {
                if (Grid* grid = list.grid()) grid->clearKeyCommands();
              })
      .access("COUNT", [](KeyCommandList& list) {
        Grid* grid = list.grid();
        return grid ? grid->keyCommandCount() : 0;
      });
}

}  // namespace grid
