/*
 * Checks how expression text is cut into tokens and how the tokens become a tree, together with
 * the syntax errors raised on the way. The token tests compare kinds or string contents, and the
 * parser tests walk down from the root node.
 */
#include "platform/xbase/lexer.h"

#include <gtest/gtest.h>

#include "platform/xbase/parser.h"

namespace xbase {
namespace {

std::vector<TokenKind> kinds(std::string_view text) {
  std::vector<TokenKind> out;
  for (const Token& t : tokenize(text)) out.push_back(t.kind);
  return out;
}

TEST(LexerTest, OperatorsAndDottedWords) {
  using K = TokenKind;
  // Different spellings share a kind: ** and ^ are both power, and <>, # and != are all not-equal.
  // The closing kEnd belongs to the result.
  EXPECT_EQ(kinds("a->b ** 2 ^ 3 <> # != <= >= == = $"),
            (std::vector<K>{K::kIdent, K::kArrow, K::kIdent, K::kPower, K::kNumber, K::kPower,
                            K::kNumber, K::kNotEqual, K::kNotEqual, K::kNotEqual, K::kLessEqual,
                            K::kGreaterEqual, K::kExactEqual, K::kEqual, K::kDollar, K::kEnd}));
  EXPECT_EQ(kinds(".t. .F. .y. .N. .and. .Or. .NOT. ! .5"),
            (std::vector<K>{K::kTrue, K::kFalse, K::kTrue, K::kFalse, K::kAnd, K::kOr, K::kNot,
                            K::kNot, K::kNumber, K::kEnd}));
}

TEST(LexerTest, StringsKeepTheOtherQuoteAndReportUnterminated) {
  auto tokens = tokenize(R"('say "hi"' "O'Brien")");
  EXPECT_EQ(tokens[0].text, "say \"hi\"");
  EXPECT_EQ(tokens[1].text, "O'Brien");
  try {
    tokenize("x = 'abc");
    FAIL();
  } catch (const SyntaxError& e) {
    // The position is the zero-based offset of the opening quote, not the end of the text where
    // the quote is missed.
    EXPECT_EQ(e.position(), 4u);
  }
  EXPECT_THROW(tokenize("a := 1"), SyntaxError);
  EXPECT_THROW(tokenize("a .andx. b"), SyntaxError);
  EXPECT_THROW(tokenize("a ; b"), SyntaxError);
}

TEST(ParserTest, PrecedenceAndShape) {
  // The loosest operator ends up on top: or, and, not, equal, add, multiply, power, negate. Each
  // ASSERT guards the kid read after it.
  AstPtr a = parse("a .or. b .and. ! c = d + e * f ^ -g");
  ASSERT_EQ(a->op, AstOp::kOr);
  const Ast& andNode = *a->kids[1];
  ASSERT_EQ(andNode.op, AstOp::kAnd);
  const Ast& notNode = *andNode.kids[1];
  ASSERT_EQ(notNode.op, AstOp::kNot);
  const Ast& eq = *notNode.kids[0];
  ASSERT_EQ(eq.op, AstOp::kEqual);
  const Ast& sum = *eq.kids[1];
  ASSERT_EQ(sum.op, AstOp::kAdd);
  const Ast& product = *sum.kids[1];
  ASSERT_EQ(product.op, AstOp::kMultiply);
  EXPECT_EQ(product.kids[1]->op, AstOp::kPower);
  EXPECT_EQ(product.kids[1]->kids[1]->op, AstOp::kNegate);
  EXPECT_EQ(parse("   \t"), nullptr);
}

TEST(ParserTest, DeepNestingIsAnErrorNotACrash) {
  std::string deep(100000, '(');
  EXPECT_THROW(parse(deep + "1"), SyntaxError);
  // A flat product has no brackets, but its length must be limited too.
  std::string chain = "1";
  for (int i = 0; i < 100000; ++i) chain += "*1";
  EXPECT_THROW(parse(chain), SyntaxError);
  EXPECT_THROW(parse(std::string(100000, '-') + "1"), SyntaxError);
}

}  // namespace
}  // namespace xbase
