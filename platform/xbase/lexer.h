// Tokens of run-time expression text. Internal to the expression compiler.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace xbase {

// A syntax error at a byte offset of the text. Thrown by the lexer and the parser only; the
// public compile functions turn it into a run-time error or a returned error.
class SyntaxError : public std::runtime_error {
 public:
  SyntaxError(std::size_t position, const std::string& message)
      : std::runtime_error(message), position_(position) {}
  std::size_t position() const { return position_; }

 private:
  std::size_t position_;
};

enum class TokenKind {
  kEnd,
  kNumber,  // text: the digits as written
  kString,  // text: the contents without the quotes
  kIdent,   // text: the name as written
  kTrue,    // .T. .Y.
  kFalse,   // .F. .N.
  kAnd,     // .AND.
  kOr,      // .OR.
  kNot,     // ! .NOT.
  kPlus,
  kMinus,
  kStar,
  kSlash,
  kPercent,
  kPower,  // ^ **
  kEqual,
  kExactEqual,
  kNotEqual,  // != <> #
  kLess,
  kLessEqual,
  kGreater,
  kGreaterEqual,
  kDollar,
  kLParen,
  kRParen,
  kLBrace,
  kRBrace,
  kComma,
  kPipe,
  kColon,
  kArrow,  // ->
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string_view text;  // into the source text
  std::size_t position = 0;
};

// The tokens of `text`, ending with one kEnd token. Throws SyntaxError on a character that
// starts no token and on an unterminated string.
std::vector<Token> tokenize(std::string_view text);

}  // namespace xbase
