// Index keys of the common shapes computed straight from a record's stored bytes, without the
// expression evaluator: a build or a long run of appends evaluates every order's key for every
// record, and the evaluator's values cost most of that.
//
// A plan covers key texts made of, joined by `+`: character fields; DTOS() of a date field;
// STR() of a numeric field without decimals; LEFT() of a character field with a number; text
// literals; IF() or IIF() choosing between two such texts on `==` tests of character fields
// against literals, joined by .AND. and .OR. (with parentheses). Names are matched as the
// evaluator matches them (case, field aliases). Any other text has no plan.
//
// A plan reads only bytes it can take as they are: printable ASCII in character fields, a valid
// date or blanks in a date field, a number as a numeric field stores it canonically (right
// aligned, no leading zeros). On any other bytes compute() declines and the caller evaluates the
// key text instead, so a plan never gives another key than the evaluator.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "internal/dbf_header.h"
#include "platform/xbase/binding.h"

namespace table {

class KeyPlan {
 public:
  // The plan of `text` (UTF-8) over records of `header`, whose fields `schema` names (aliases
  // included); null when the text has another shape.
  static std::shared_ptr<const KeyPlan> of(std::string_view text, const xbase::Schema& schema,
                                           const DbfHeader& header);

  // Sets *out to the key text of `record` (recordLength bytes) before any padding; false when a
  // field's bytes are not in a form the plan reads (then *out is unspecified).
  bool compute(const char* record, std::string* out) const;
  // Whether records `a` and `b` hold the same bytes everywhere the plan reads: then the key text
  // gives them the same key, through the plan or the evaluator.
  bool readsSame(const char* a, const char* b) const;

  // One step of a plan (public for the parser in key_plan.cc only).
  struct Step {
    enum Kind : unsigned char { kText, kField, kDate, kNumber, kChoice } kind = kText;
    std::uint32_t offset = 0;  // field bytes in the record
    std::uint32_t width = 0;   // bytes taken (LEFT cuts it)
    std::string text;          // kText
    // kChoice: the condition as alternatives (OR) of conjunctions (AND) of field == literal
    // tests, and the steps of each branch.
    struct Test {
      std::uint32_t offset = 0, width = 0;
      std::string literal;
    };
    std::vector<std::vector<Test>> any;
    std::vector<Step> then, otherwise;
  };

 private:
  std::vector<Step> steps_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> reads_;  // offset and width of each read
};

}  // namespace table
