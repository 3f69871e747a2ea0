#include "platform/grid/table_source.h"

#include <algorithm>

#include "platform/table/notifications.h"

namespace grid {

TableSource::TableSource(table::DbServer& server)
    : server_(server), ref_(xbase::ObjectRef::checked(server)) {
  readFields();
}

TableSource::~TableSource() {
  detach();
}

void TableSource::readFields() {
  fields_.clear();
  if (!open()) return;
  table::WorkArea& area = server_.area();
  for (int pos = 1; pos <= area.fcount(); ++pos) {
    const table::FieldDescriptor* d = area.fieldInfo(pos);
    fields_.push_back({xbase::Symbol(area.fieldName(pos)), d ? d->type : 'C', d ? int(d->width) : 0,
                       d ? int(d->decimals) : 0});
  }
}

bool TableSource::goTop() {
  if (!open()) return false;
  server_.area().goTop();
  return !server_.eof();
}

bool TableSource::goBottom() {
  if (!open()) return false;
  server_.area().goBottom();
  return !server_.eof();
}

bool TableSource::skip(std::int64_t n) {
  if (!open()) return false;
  server_.area().skip(n);
  return n >= 0 ? !server_.eof() : !server_.bof();
}

bool TableSource::goTo(RowId id) {
  if (!open() || id <= 0) return false;
  table::WorkArea& area = server_.area();
  area.goTo(static_cast<std::uint32_t>(id));
  if (area.eof()) return false;
  // GOTO reaches records the browse hides (scope, filter, deleted); a grid row must be one it
  // shows. Stepping off and back lands on the record only when it is shown.
  area.skip(1);
  area.skip(-1);
  return !area.eof() && area.recNo() == static_cast<std::uint32_t>(id);
}

xbase::Value TableSource::fieldGet(int index) const {
  if (eof()) return {};
  return server_.area().fieldGet(index + 1);
}

bool TableSource::fieldPut(int index, const xbase::Value& value) {
  if (eof() || server_.area().readOnly()) return false;
  std::uint32_t recno = server_.recNo();
  bool held = server_.area().isLocked(recno);
  if (!held && !server_.rlock(recno)) return false;
  server_.fieldPut(xbase::Value(index + 1), value);
  server_.commit();
  if (!held) server_.unlock(recno);
  return true;
}

void TableSource::restore(RowId id, bool atEof) {
  if (!open()) return;
  table::WorkArea& area = server_.area();
  if (atEof) {
    area.goTo(0);  // the phantom record past the end
  } else if (area.recNo() != static_cast<std::uint32_t>(id)) {
    area.goTo(static_cast<std::uint32_t>(id));
  }
}

void TableSource::announce(RowId id) {
  if (!open()) return;
  announcing_ = true;
  server_.goTo(static_cast<std::uint32_t>(id));
  announcing_ = false;
}

double TableSource::position() {
  if (eof()) return 1.0;
  table::WorkArea& area = server_.area();
  std::uint32_t last = area.lastRec();
  if (last <= 1) return 0.0;
  // In record order the record number is the position; in an index order it is only an
  // estimate, good enough for a thumb on a log that is mostly appended in date order.
  return double(area.recNo() - 1) / double(last - 1);
}

bool TableSource::goToPosition(double fraction) {
  if (!open()) return false;
  fraction = std::clamp(fraction, 0.0, 1.0);
  table::WorkArea& area = server_.area();
  if (area.order() == 0) {
    std::uint32_t last = area.lastRec();
    area.goTo(std::max<std::uint32_t>(1, std::uint32_t(fraction * (last - 1) + 1.5)));
    area.skip(1);  // onto a shown record near it
    area.skip(-1);
    return !area.eof();
  }
  // In an index order the key count says how far to step, from the nearer end.
  std::int64_t keys = std::int64_t(area.orderKeyCount());
  std::int64_t steps = std::int64_t(fraction * double(std::max<std::int64_t>(0, keys - 1)) + 0.5);
  if (steps <= keys / 2) {
    area.goTop();
    area.skip(steps);
  } else {
    area.goBottom();
    area.skip(-(keys - 1 - steps));
  }
  if (area.eof()) area.goBottom();
  return !area.eof();
}

void TableSource::reload() {
  if (open()) server_.area().skip(0);
  if (fields_.empty()) readFields();
}

void TableSource::attach(Listener listener) {
  detach();
  listener_ = std::move(listener);
  clientId_ = server_.clients().add([this](int code, const xbase::Value&) {
    if (!announcing_ && listener_) listener_(code);
  });
}

void TableSource::detach() {
  if (clientId_ && ref_.get()) server_.clients().remove(clientId_);
  clientId_ = 0;
  listener_ = nullptr;
}

}  // namespace grid
