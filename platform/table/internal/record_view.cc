/*
 * Decodes the fields of a stored record as they are asked for. Setting a view only notes the bytes
 * and raises generation_, which outdates every cached value at once without touching it. The
 * readers first run a pending fetch, then use the bytes it viewed.
 */
#include "internal/record_view.h"

#include "internal/dbf_format.h"
#include "internal/field_codec.h"

namespace table {

std::shared_ptr<xbase::Schema> schemaOf(const DbfHeader& header, std::string_view alias) {
  std::vector<xbase::FieldInfo> fields;
  fields.reserve(header.fields.size());
  for (const auto& f : header.fields)
    fields.push_back({xbase::Symbol(f.name), f.type, static_cast<int>(f.width), f.decimals});
  return std::make_shared<xbase::Schema>(std::move(fields), xbase::Symbol(alias));
}

void RecordView::view(const char* record, std::uint32_t recno) {
  fetch_ = nullptr;
  record_ = record;
  recno_ = recno;
  ++generation_;
}

void RecordView::viewLater(std::uint32_t recno, const std::function<void()>* fetch) {
  view(nullptr, recno);
  fetch_ = fetch;
}

void RecordView::fetchNow() const {
  const auto* fetch = fetch_;
  // Cleared before the call, so that a read made from inside the fetch does not start it again.
  fetch_ = nullptr;
  (*fetch)();
}

const xbase::Value& RecordView::field(int index) const {
  if (fetch_) fetchNow();
  auto i = static_cast<std::size_t>(index);
  if (values_.size() != header_->fields.size()) {
    values_.resize(header_->fields.size());
    decodedAt_.assign(header_->fields.size(), 0);
  }
  // Compared after the fetch above, whose view() raises generation_; the zeros in decodedAt_ never
  // match, as generation_ starts at 1.
  if (decodedAt_[i] != generation_) {
    values_[i] = record_ ? decodeField(header_->fields[i], record_, page_, memo_) : xbase::Value();
    decodedAt_[i] = generation_;
  }
  return values_[i];
}

double RecordView::stamp(int index) const {
  if (fetch_) fetchNow();
  return record_ ? stampDays(header_->fields[static_cast<std::size_t>(index)], record_) : 0;
}

bool RecordView::deleted() const {
  if (fetch_) fetchNow();
  return record_ && record_[0] == dbf::kDeleted;
}

}  // namespace table
