// A stored record seen as the expression evaluator reads it: the fields of a byte buffer decoded
// on first use and kept until the buffer changes. The work area exposes its current record this
// way, so index keys, FOR conditions and filters compiled against its schema read fields by the
// index resolved at compile time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "internal/dbf_header.h"
#include "internal/memo_store.h"
#include "platform/xbase/binding.h"

namespace table {

// The schema of a table's fields (types and widths as stored) under the area's alias.
std::shared_ptr<xbase::Schema> schemaOf(const DbfHeader& header, std::string_view alias);

class RecordView final : public xbase::RecordBinding {
 public:
  // `schema` and `header` must outlive the view; `memo` may be null.
  RecordView(std::shared_ptr<const xbase::Schema> schema, const DbfHeader* header, CodePage page,
             MemoStore* memo)
      : schema_(std::move(schema)), header_(header), page_(page), memo_(memo) {}

  // Views `record` (recordLength bytes, not owned) as record number `recno`. Every cached field
  // is forgotten.
  void view(const char* record, std::uint32_t recno);
  // Views record `recno` before its bytes are read: `fetch` is called once, on the first read of
  // a field or of the deletion mark, and views the bytes then. `fetch` must outlive the view.
  void viewLater(std::uint32_t recno, const std::function<void()>* fetch);
  // The viewed bytes changed in place.
  void changed() { ++generation_; }

  const xbase::Schema& schema() const override { return *schema_; }
  const std::shared_ptr<const xbase::Schema>& sharedSchema() const { return schema_; }
  const DbfHeader& header() const { return *header_; }
  CodePage codePage() const { return page_; }
  MemoStore* memo() const { return memo_; }
  const xbase::Value& field(int index) const override;
  bool deleted() const override;
  // The whole stamp of T field `index` (see stampDays), which the field's value cuts to its date.
  double stamp(int index) const;
  std::int64_t recno() const override { return recno_; }
  // The viewed bytes (read first when the view was made before them); null when there are none.
  const char* bytes() const {
    if (fetch_) fetchNow();
    return record_;
  }

 private:
  std::shared_ptr<const xbase::Schema> schema_;
  const DbfHeader* header_;
  CodePage page_;
  MemoStore* memo_;
  void fetchNow() const;

  const char* record_ = nullptr;
  mutable const std::function<void()>* fetch_ = nullptr;
  std::uint32_t recno_ = 0;
  std::uint64_t generation_ = 1;
  mutable std::vector<xbase::Value> values_;      // decoded fields
  mutable std::vector<std::uint64_t> decodedAt_;  // generation each value was decoded in
};

}  // namespace table
