/*
 * Translates an index key expression into a list of steps over fixed byte ranges, then builds keys
 * by running those steps on raw records. KeyPlan::of has the recursive-descent Parser resolve each
 * field name to an offset and width while parsing, so no name is looked up per record. compute()
 * hands the steps to run(), which checks a step's bytes before appending them and gives up at the
 * first it cannot take. The same steps yield the sorted byte ranges that readsSame compares, so a
 * new kind of step must be handled in both run() and collectReads().
 */
#include "internal/key_plan.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "platform/xbase/symbol.h"

namespace table {
namespace {

using Step = KeyPlan::Step;

Step bytesStep(Step::Kind kind, std::uint32_t offset, std::uint32_t width) {
  Step s;
  s.kind = kind;
  s.offset = offset;
  s.width = width;
  return s;
}

// The key text's tokens, read one at a time; anything the plans do not use ends the parse.
class Parser {
 public:
  // The parser only refers to its arguments, so they must outlive it. The steps copy offsets,
  // widths and literals, and a finished plan needs none of the three.
  Parser(std::string_view text, const xbase::Schema& schema, const DbfHeader& header)
      : text_(text), schema_(schema), header_(header) {}

  // Trailing blanks are skipped before the end test. On failure the vector may already hold steps,
  // which is why of() drops the whole plan.
  bool parse(std::vector<Step>* steps) { return expr(steps) && (skip(), at_ == text_.size()); }

 private:
  void skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // Moves past p only on a match. Skipped blanks stay skipped either way, which is harmless
  // because every token reader skips them first.
  bool punct(std::string_view p) {
    skip();
    if (text_.substr(at_, p.size()) != p) return false;
    at_ += p.size();
    return true;
  }
  // A case-insensitive word such as .OR. (dots included).
  bool word(std::string_view w) {
    // Only the text's side is upper-cased, so w itself must be passed in capitals.
    skip();
    if (text_.size() - at_ < w.size()) return false;
    for (std::size_t i = 0; i < w.size(); ++i)
      if (std::toupper(static_cast<unsigned char>(text_[at_ + i])) != w[i]) return false;
    at_ += w.size();
    return true;
  }
  // Stops at the first character that is no letter, digit or underscore: A->B yields A, and the
  // parse then fails at the dash.
  std::optional<std::string> name() {
    skip();
    std::size_t from = at_;
    if (at_ >= text_.size() ||
        !(std::isalpha(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_'))
      return std::nullopt;
    while (at_ < text_.size() &&
           (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_'))
      ++at_;
    return std::string(text_.substr(from, at_ - from));
  }
  // A literal of printable ASCII in quotes.
  std::optional<std::string> literal() {
    skip();
    if (at_ >= text_.size() || (text_[at_] != '\'' && text_[at_] != '"')) return std::nullopt;
    const char quote = text_[at_];
    // The first matching quote ends the literal and there is no escape, but the other kind of
    // quote may stand inside: 'a"b' gives a"b.
    std::size_t end = text_.find(quote, at_ + 1);
    if (end == std::string_view::npos) return std::nullopt;
    std::string s(text_.substr(at_ + 1, end - at_ - 1));
    // Where char is signed, bytes from 0x80 up are negative and fail the first comparison; where
    // it is unsigned they fail the second.
    for (char c : s)
      if (c < 0x20 || c > 0x7e) return std::nullopt;
    at_ = end + 1;
    return s;
  }
  std::optional<std::uint32_t> count() {
    skip();
    std::size_t from = at_;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
    // At most four digits, so stoul can neither throw nor overflow: 9999 passes, 12345 ends the
    // parse.
    if (at_ == from || at_ - from > 4) return std::nullopt;
    return static_cast<std::uint32_t>(std::stoul(std::string(text_.substr(from, at_ - from))));
  }
  // The field `n` names, of type `type`; null when it names none or one of another type.
  const FieldDescriptor* field(const std::string& n, char type) {
    // The schema's index is used directly as a position in header_.fields, so both must list the
    // fields in the same order.
    const int index = schema_.find(xbase::Symbol(n));
    if (index < 0 || static_cast<std::size_t>(index) >= header_.fields.size()) return nullptr;
    const FieldDescriptor& f = header_.fields[static_cast<std::size_t>(index)];
    return f.type == type ? &f : nullptr;
  }
  // The field named next, of `type`, as a whole.
  const FieldDescriptor* fieldArg(char type) {
    auto n = name();
    return n ? field(*n, type) : nullptr;
  }

  // Steps are appended in text order and run() appends their output in that order, which is all
  // that `+` needs.
  bool expr(std::vector<Step>* steps) {
    do {
      if (!term(steps)) return false;
    } while (punct("+"));
    return true;
  }

  bool term(std::vector<Step>* steps) {
    if (auto lit = literal()) {
      Step s;
      s.text = *lit;
      steps->push_back(std::move(s));
      return true;
    }
    auto n = name();
    if (!n) return false;
    // Only an opening parenthesis makes the name a function, so a character field named LEFT can
    // still be used by itself.
    if (!punct("(")) {
      const FieldDescriptor* f = field(*n, 'C');
      if (!f) return false;
      steps->push_back(bytesStep(Step::kField, f->offset, f->width));
      return true;
    }
    std::string upper = *n;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "DTOS") {
      const FieldDescriptor* f = fieldArg('D');
      // run() takes eight bytes for a date whatever the step says, so a field of another width
      // must not get this far.
      if (!f || f->width != 8 || !punct(")")) return false;
      steps->push_back(bytesStep(Step::kDate, f->offset, 8));
      return true;
    }
    if (upper == "STR") {
      const FieldDescriptor* f = fieldArg('N');
      if (!f || f->decimals != 0 || !punct(")")) return false;
      steps->push_back(bytesStep(Step::kNumber, f->offset, f->width));
      return true;
    }
    if (upper == "LEFT") {
      const FieldDescriptor* f = fieldArg('C');
      if (!f || !punct(",")) return false;
      auto len = count();
      if (!len || !punct(")")) return false;
      // The smaller width wins, so that the step never runs into the next field: LEFT(NAME, 20) on
      // a field of 8 bytes takes 8.
      steps->push_back(bytesStep(Step::kField, f->offset, std::min(*len, f->width)));
      return true;
    }
    if (upper == "IF" || upper == "IIF") {
      Step choice;
      choice.kind = Step::kChoice;
      // Each branch is parsed into its own list, so a choice can nest further choices and its
      // branches can differ in length.
      if (!condition(&choice.any) || !punct(",") || !expr(&choice.then) || !punct(",") ||
          !expr(&choice.otherwise) || !punct(")"))
        return false;
      steps->push_back(std::move(choice));
      return true;
    }
    return false;
  }

  // .AND. binds tighter than .OR.: A .OR. B .AND. C becomes the two lists {A} and {B, C}.
  bool condition(std::vector<std::vector<Step::Test>>* any) {
    do {
      std::vector<Step::Test> all;
      do {
        Step::Test t;
        if (!test(&t)) return false;
        all.push_back(std::move(t));
      } while (word(".AND."));
      any->push_back(std::move(all));
    } while (word(".OR."));
    return true;
  }

  bool test(Step::Test* t) {
    // Parentheses may enclose one test, also nested, but not a joined condition: after the first
    // test a closing one must follow.
    if (punct("(")) return test(t) && punct(")");
    const FieldDescriptor* f = fieldArg('C');
    if (!f || !punct("==")) return false;
    auto lit = literal();
    if (!lit) return false;
    *t = {f->offset, f->width, *lit};
    return true;
  }

  std::string_view text_;
  const xbase::Schema& schema_;
  const DbfHeader& header_;
  std::size_t at_ = 0;
};

bool printable(const char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) < 0x20 || static_cast<unsigned char>(p[i]) > 0x7e)
      return false;
  return true;
}

// True for n == 0, so callers must rule out an empty range themselves, as storedWhole does.
bool digits(const char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] < '0' || p[i] > '9') return false;
  return true;
}

// Eight blanks (the empty date) or a real calendar date as DTOS writes it.
bool storedDate(const char* p) {
  if (std::memcmp(p, "        ", 8) == 0) return true;
  if (!digits(p, 8)) return false;
  auto num = [&](int from, int n) {
    int v = 0;
    for (int i = from; i < from + n; ++i) v = v * 10 + (p[i] - '0');
    return v;
  };
  const int y = num(0, 4), m = num(4, 2), d = num(6, 2);
  if (y < 100 || m < 1 || m > 12 || d < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // February gets its extra day only in leap years: 20240229 passes, while 19000229 fails because
  // 1900 divides by 100 but not by 400.
  return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

// A whole number right aligned in the field as STR() of it writes it: blanks, an optional minus,
// digits without leading zeros (a lone 0 without minus).
bool storedWhole(const char* p, std::size_t n) {
  std::size_t i = 0;
  while (i < n && p[i] == ' ') ++i;
  if (i < n && p[i] == '-') ++i;
  const std::size_t first = i;
  // An all-blank field or a lone minus leaves no digits and is refused. So is a left-aligned
  // number, whose trailing blanks are not digits.
  if (first == n || !digits(p + first, n - first)) return false;
  // A leading zero is taken only as the sole digit: "  0" passes, " 07" and " -0" fail. The first
  // == 0 test keeps p[first - 1] inside the field.
  if (p[first] == '0') return n - first == 1 && (first == 0 || p[first - 1] != '-');
  return true;
}

// Picks the branch of a choice; *ok turns false when a tested field is unprintable, and the result
// then means nothing. Alternatives after the first that holds are not looked at.
bool chosen(const std::vector<std::vector<Step::Test>>& any, const char* record, bool* ok) {
  for (const auto& all : any) {
    bool hold = true;
    for (const Step::Test& t : all) {
      const char* p = record + t.offset;
      if (!printable(p, t.width)) {
        *ok = false;
        return false;
      }
      // The literal must fill the field exactly, blanks included: 'AB' does not match a 4-byte
      // field holding "AB  ". Comparing the sizes first also keeps memcmp within the literal.
      hold = hold && t.width == t.literal.size() && std::memcmp(p, t.literal.data(), t.width) == 0;
    }
    if (hold) return true;
  }
  return false;
}

// Appends to *out as it goes, so a false return can leave part of a key there.
bool run(const std::vector<Step>& steps, const char* record, std::string* out) {
  for (const Step& s : steps) {
    const char* p = record + s.offset;
    switch (s.kind) {
      case Step::kText:
        out->append(s.text);
        break;
      case Step::kField:
        if (!printable(p, s.width)) return false;
        out->append(p, s.width);
        break;
      case Step::kDate:
        if (!storedDate(p)) return false;
        out->append(p, 8);
        break;
      case Step::kNumber:
        if (!storedWhole(p, s.width)) return false;
        out->append(p, s.width);
        break;
      case Step::kChoice: {
        bool ok = true;
        const bool which = chosen(s.any, record, &ok);
        if (!ok || !run(which ? s.then : s.otherwise, record, out)) return false;
        break;
      }
    }
  }
  return true;
}

void collectReads(const std::vector<KeyPlan::Step>& steps,
                  std::vector<std::pair<std::uint32_t, std::uint32_t>>* reads) {
  for (const KeyPlan::Step& s : steps) {
    switch (s.kind) {
      case KeyPlan::Step::kText:
        break;
      case KeyPlan::Step::kField:
      case KeyPlan::Step::kNumber:
        reads->emplace_back(s.offset, s.width);
        break;
      case KeyPlan::Step::kDate:
        reads->emplace_back(s.offset, 8);
        break;
      case KeyPlan::Step::kChoice:
        // Which branch runs depends on the record, so the tests and both branches all count as
        // read. readsSame may thus call two records different though their keys are equal.
        for (const auto& all : s.any)
          for (const auto& t : all) reads->emplace_back(t.offset, t.width);
        collectReads(s.then, reads);
        collectReads(s.otherwise, reads);
        break;
    }
  }
}

}  // namespace

std::shared_ptr<const KeyPlan> KeyPlan::of(std::string_view text, const xbase::Schema& schema,
                                           const DbfHeader& header) {
  auto plan = std::make_shared<KeyPlan>();
  if (!Parser(text, schema, header).parse(&plan->steps_)) return nullptr;
  collectReads(plan->steps_, &plan->reads_);
  // unique() drops only neighbours, hence the sort. Overlapping ranges of different width, as from
  // NAME and LEFT(NAME, 3), both stay.
  std::sort(plan->reads_.begin(), plan->reads_.end());
  plan->reads_.erase(std::unique(plan->reads_.begin(), plan->reads_.end()), plan->reads_.end());
  return plan;
}

// A plan of literals alone reads nothing, so any two records count as the same here.
bool KeyPlan::readsSame(const char* a, const char* b) const {
  for (const auto& [offset, width] : reads_)
    if (std::memcmp(a + offset, b + offset, width) != 0) return false;
  return true;
}

bool KeyPlan::compute(const char* record, std::string* out) const {
  out->clear();
  return run(steps_, record, out);
}

}  // namespace table
