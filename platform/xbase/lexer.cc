/*
 * Splits expression text into tokens in one pass from left to right, looking at most one character
 * ahead to choose the kind of token. Numbers are tried before dotted words, because both can begin
 * with a point. Input that fits no token raises a SyntaxError with the position where the trouble
 * starts, so a caller gets either the complete list or an exception. The list ends with a kEnd
 * token.
 */
#include "platform/xbase/lexer.h"

namespace xbase {
namespace {

// Plain ranges are used here and below, so the result does not depend on the locale, and bytes
// outside ASCII are simply no match.
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
// Letters outside ASCII cannot be part of a name; outside a string they end as an unexpected
// character.
bool isIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isIdentChar(char c) {
  return isIdentStart(c) || isDigit(c);
}

// `upper` must already be in upper case, since only `text` is folded.
bool equalsUpper(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != upper[i]) return false;
  }
  return true;
}

// The dotted words .T. .F. .Y. .N. .AND. .OR. .NOT.; kEnd when `word` is none of them.
TokenKind dottedWord(std::string_view word) {
  static constexpr struct {
    std::string_view word;
    TokenKind kind;
  } kWords[] = {{"T", TokenKind::kTrue},  {"Y", TokenKind::kTrue},  {"F", TokenKind::kFalse},
                {"N", TokenKind::kFalse}, {"AND", TokenKind::kAnd}, {"OR", TokenKind::kOr},
                {"NOT", TokenKind::kNot}};
  for (const auto& w : kWords)
    if (equalsUpper(word, w.word)) return w.kind;
  // kEnd can serve as the answer for no match because no word in the table maps to it.
  return TokenKind::kEnd;
}

}  // namespace

std::vector<Token> tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  const std::size_t n = text.size();
  // Adds a token and moves i past it. Each branch of the loop must advance i or throw, or the loop
  // would not end.
  auto add = [&](TokenKind kind, std::size_t start, std::size_t length) {
    tokens.push_back(Token{kind, text.substr(start, length), start});
    i = start + length;
  };
  while (i < n) {
    const char c = text[i];
    // At the end of the text this is a null character, which matches no second character of an
    // operator.
    const char next = i + 1 < n ? text[i + 1] : '\0';
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (isDigit(c) || (c == '.' && isDigit(next))) {
      std::size_t j = i;
      while (j < n && isDigit(text[j])) ++j;
      // The point belongs to the number only when a digit follows. In 1.AND.2 the number therefore
      // stops at 1 and .AND. is left for the dotted words. A sign is not included: -5 gives a
      // minus and a number.
      if (j < n && text[j] == '.' && j + 1 < n && isDigit(text[j + 1])) {
        ++j;
        while (j < n && isDigit(text[j])) ++j;
      }
      add(TokenKind::kNumber, i, j - i);
      continue;
    }
    if (isIdentStart(c)) {
      std::size_t j = i;
      while (j < n && isIdentChar(text[j])) ++j;
      add(TokenKind::kIdent, i, j - i);
      continue;
    }
    if (c == '\'' || c == '"') {
      // A string runs to the next quote of the same kind, so the other kind may stand inside it.
      // There is no escape character.
      std::size_t end = text.find(c, i + 1);
      if (end == std::string_view::npos) throw SyntaxError(i, "unterminated string");
      // The token's text leaves out the quotes while its position is that of the opening one, so
      // `add`, which derives i from the text length, does not fit here.
      tokens.push_back(Token{TokenKind::kString, text.substr(i + 1, end - i - 1), i});
      i = end + 1;
      continue;
    }
    if (c == '.') {
      std::size_t j = i + 1;
      while (j < n && isIdentChar(text[j])) ++j;
      // The closing point is required. For .AND. at 0, j stops at 4: the word is the 3 characters
      // between the points and the token is 5 long.
      TokenKind kind =
          j < n && text[j] == '.' ? dottedWord(text.substr(i + 1, j - i - 1)) : TokenKind::kEnd;
      if (kind == TokenKind::kEnd) throw SyntaxError(i, "unexpected '.'");
      add(kind, i, j + 1 - i);
      continue;
    }
    // Two-character operators are tested before their one-character beginnings; otherwise -> would
    // split into a minus and a greater sign. Each `continue` goes on with the outer loop.
    switch (c) {
      case '+':
        add(TokenKind::kPlus, i, 1);
        continue;
      case '-':
        if (next == '>')
          add(TokenKind::kArrow, i, 2);
        else
          add(TokenKind::kMinus, i, 1);
        continue;
      case '*':
        if (next == '*')
          add(TokenKind::kPower, i, 2);
        else
          add(TokenKind::kStar, i, 1);
        continue;
      case '/':
        add(TokenKind::kSlash, i, 1);
        continue;
      case '%':
        add(TokenKind::kPercent, i, 1);
        continue;
      // Both ^ and ** give kPower, just as #, <> and != give kNotEqual, so later code sees one
      // kind for each meaning.
      case '^':
        add(TokenKind::kPower, i, 1);
        continue;
      case '=':
        if (next == '=')
          add(TokenKind::kExactEqual, i, 2);
        else
          add(TokenKind::kEqual, i, 1);
        continue;
      case '!':
        if (next == '=')
          add(TokenKind::kNotEqual, i, 2);
        else
          add(TokenKind::kNot, i, 1);
        continue;
      case '#':
        add(TokenKind::kNotEqual, i, 1);
        continue;
      case '<':
        if (next == '=')
          add(TokenKind::kLessEqual, i, 2);
        else if (next == '>')
          add(TokenKind::kNotEqual, i, 2);
        else
          add(TokenKind::kLess, i, 1);
        continue;
      case '>':
        if (next == '=')
          add(TokenKind::kGreaterEqual, i, 2);
        else
          add(TokenKind::kGreater, i, 1);
        continue;
      case '$':
        add(TokenKind::kDollar, i, 1);
        continue;
      case '(':
        add(TokenKind::kLParen, i, 1);
        continue;
      case ')':
        add(TokenKind::kRParen, i, 1);
        continue;
      case '{':
        add(TokenKind::kLBrace, i, 1);
        continue;
      case '}':
        add(TokenKind::kRBrace, i, 1);
        continue;
      case ',':
        add(TokenKind::kComma, i, 1);
        continue;
      case '|':
        add(TokenKind::kPipe, i, 1);
        continue;
      case ':':
        // Refused here so that no token for assignment exists; a lone colon is still accepted.
        if (next == '=') throw SyntaxError(i, "assignment is not allowed");
        add(TokenKind::kColon, i, 1);
        continue;
      default:
        throw SyntaxError(i, "unexpected character");
    }
  }
  // The end token has empty text and the position just past the input, which gives an error at the
  // end a place to point to. Empty input yields this token alone.
  tokens.push_back(Token{TokenKind::kEnd, text.substr(n), n});
  return tokens;
}

}  // namespace xbase
