/*
 * Turns a text into an expression literal and reads such a literal back. quote() cuts the text at
 * control characters, has quoteRun() wrap the stretches between them, and joins the pieces with
 * '+'. unquote() walks the same grammar piece by piece and gives up at the first thing that does
 * not fit.
 */
#include "platform/xbase/quote.h"

#include <vector>

#include "platform/xbase/strings.h"

namespace xbase {
namespace {

bool isControl(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

// Appends the pieces of a run without control characters: each as long as it can be while it
// lacks one of the two quote kinds, which takes the fewest pieces.
void quoteRun(std::string_view run, std::vector<std::string>& pieces) {
  while (!run.empty()) {
    std::size_t apostrophe = run.find('\'');
    std::size_t quote = run.find('"');
    char delimiter = apostrophe >= quote ? '\'' : '"';
    // The quote kind that occurs later, or not at all, is the delimiter, and the piece ends just
    // before it. For say "it's" the quote is at 4 and the apostrophe at 7, giving 'say "it', then
    // "'s", then '"'. Two different positions have a maximum of at least 1, so each round consumes
    // something.
    std::size_t end = std::max(apostrophe, quote);
    if (end == std::string_view::npos) end = run.size();
    std::string piece(1, delimiter);
    piece += run.substr(0, end);
    piece += delimiter;
    pieces.push_back(std::move(piece));
    run.remove_prefix(end);
  }
}

}  // namespace

std::string quote(std::string_view text) {
  if (text.empty()) return "''";
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // Runs one step past the last character so that the final run is flushed too. An empty run, as
  // between two adjacent control characters, adds no piece.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !isControl(static_cast<unsigned char>(text[i]))) continue;
    quoteRun(text.substr(start, i - start), pieces);
    if (i < text.size())
      pieces.push_back("CHR(" + std::to_string(static_cast<unsigned char>(text[i])) + ")");
    start = i + 1;
  }
  if (pieces.size() == 1) return pieces.front();
  std::string out = "(";
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i) out += '+';
    out += pieces[i];
  }
  out += ')';
  return out;
}

std::optional<std::string> unquote(std::string_view literal) {
  bool grouped = literal.size() >= 2 && literal.front() == '(' && literal.back() == ')';
  if (grouped) literal = literal.substr(1, literal.size() - 2);
  std::string out;
  int pieces = 0;
  while (true) {
    if (literal.empty()) return std::nullopt;
    char first = literal.front();
    if (first == '\'' || first == '"') {
      std::size_t close = literal.find(first, 1);
      if (close == std::string_view::npos) return std::nullopt;
      out += literal.substr(1, close - 1);
      literal.remove_prefix(close + 1);
    } else if (literal.starts_with("CHR(")) {
      std::size_t close = literal.find(')');
      // Without a closing parenthesis the digits come out empty and are rejected below, so `close`
      // is a real position from there on.
      std::string_view digits = literal.substr(4, close == std::string_view::npos ? 0 : close - 4);
      // At most three digits keeps `code` at 999 or less, so the sum cannot overflow before the
      // range check.
      if (digits.empty() || digits.size() > 3) return std::nullopt;
      int code = 0;
      for (char d : digits) {
        if (d < '0' || d > '9') return std::nullopt;
        code = code * 10 + (d - '0');
      }
      if (code > 255) return std::nullopt;
      out += CHR(code);
      literal.remove_prefix(close + 1);
    } else {
      return std::nullopt;
    }
    ++pieces;
    if (literal.empty()) break;
    if (literal.front() != '+') return std::nullopt;
    // A '+' promises another piece: if nothing follows, the empty check at the top of the loop
    // rejects the literal.
    literal.remove_prefix(1);
  }
  // quote() groups exactly the literals of more than one piece.
  if (grouped != (pieces > 1)) return std::nullopt;
  return out;
}

}  // namespace xbase
