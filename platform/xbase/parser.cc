/*
 * Turns expression text into a syntax tree by recursive descent over a token list made up front.
 * Each binding strength has its method, from the loosest to the tightest: .OR., .AND., !,
 * relations, sums, products, power, sign, member access and primary. Each method calls the next
 * tighter one, while parentheses, arguments and braces start again at the loosest. All of them
 * share one cursor into the tokens and one nesting counter. An error leaves as a SyntaxError,
 * which abandons the parse and frees the nodes built so far through their unique_ptrs.
 */
#include "platform/xbase/parser.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/xbase/lexer.h"

namespace xbase {
namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : tokens_(tokenize(text)) {}

  AstPtr parseAll() {
    if (peek().kind == TokenKind::kEnd) return nullptr;
    AstPtr e = parseExpression();
    // Without this check "1 2" would parse as 1 and silently drop the rest.
    if (peek().kind != TokenKind::kEnd) fail("unexpected text after the expression");
    return e;
  }

 private:
  const Token& peek() const { return tokens_[pos_]; }
  // Stays on the closing kEnd token, so peek is always within the vector. The reference remains
  // valid after later calls because tokens_ does not change once it is built.
  const Token& take() {
    const Token& t = tokens_[pos_];
    if (t.kind != TokenKind::kEnd) ++pos_;
    return t;
  }
  // Must not be asked for kEnd: it would move the cursor past the last token.
  bool accept(TokenKind kind) {
    if (peek().kind != kind) return false;
    ++pos_;
    return true;
  }
  void expect(TokenKind kind, const char* what) {
    if (!accept(kind)) fail(std::string(what) + " expected");
  }
  [[noreturn]] void fail(const std::string& message) const {
    const Token& t = peek();
    throw SyntaxError(t.position,
                      t.kind == TokenKind::kEnd ? message + " at the end of the text" : message);
  }

  AstPtr node(AstKind kind, std::size_t position, AstOp op = AstOp::kNone) {
    auto a = std::make_unique<Ast>();
    a->kind = kind;
    a->op = op;
    a->position = position;
    return a;
  }
  // Adds a kid and keeps the depth bounded.
  void addKid(Ast& parent, AstPtr kid) {
    // Bounds trees that grow without recursion: "1+1+1" is built in a loop, and each operator puts
    // the left side one level deeper. 199 operators reach depth 200 and pass; one more throws.
    if (kid->depth + 1 > parent.depth) parent.depth = kid->depth + 1;
    if (parent.depth > kMaxAstDepth) throw SyntaxError(parent.position, "expression too complex");
    parent.kids.push_back(std::move(kid));
  }
  AstPtr binary(AstOp op, std::size_t position, AstPtr left, AstPtr right) {
    AstPtr a = node(AstKind::kBinary, position, op);
    addKid(*a, std::move(left));
    addKid(*a, std::move(right));
    return a;
  }
  // Guards the recursive descent itself (nested parentheses, unary chains).
  struct DepthGuard {
    // The tree's depth cannot stand in for this count, because "((1))" collapses to a single node
    // yet recurses at each parenthesis. A parenthesis costs two levels, one here and one in
    // parseExpression, so 99 nested ones pass and 100 fail.
    explicit DepthGuard(Parser& p) : p_(p) {
      if (++p_.nesting_ > kMaxAstDepth) p_.fail("expression too complex");
    }
    ~DepthGuard() { --p_.nesting_; }
    Parser& p_;
  };

  struct OpToken {
    TokenKind token;
    AstOp op;
  };

  // One level of left-associative binary operators over the level below it.
  template <std::size_t N>
  AstPtr parseLevel(AstPtr (Parser::*next)(), const OpToken (&ops)[N]) {
    // Folding into left makes "a - b - c" group as (a - b) - c. Power and relations use the same
    // loop, so "2 ^ 3 ^ 2" groups as (2 ^ 3) ^ 2.
    AstPtr left = (this->*next)();
    for (;;) {
      const OpToken* match = nullptr;
      for (const OpToken& o : ops)
        if (peek().kind == o.token) match = &o;
      if (!match) return left;
      const Token& t = take();
      // The token's text is a view without a terminating null, so it is copied before being passed
      // as a C string.
      std::string what(t.text);
      left = binary(match->op, t.position, std::move(left), operand(next, what.c_str()));
    }
  }

  AstPtr parseExpression() {
    DepthGuard guard(*this);
    static constexpr OpToken kOps[] = {{TokenKind::kOr, AstOp::kOr}};
    return parseLevel(&Parser::parseAnd, kOps);
  }

  // The right operand of a binary operator; a missing one (a dangling ".and.") is reported
  // as such rather than as a generic error.
  AstPtr operand(AstPtr (Parser::*parseFn)(), const char* op) {
    // These tokens end a construct and cannot start an operand, so the message can name the
    // operator that lacks one.
    TokenKind k = peek().kind;
    if (k == TokenKind::kEnd || k == TokenKind::kRParen || k == TokenKind::kComma ||
        k == TokenKind::kRBrace)
      fail(std::string("operand expected after ") + op);
    return (this->*parseFn)();
  }

  AstPtr parseAnd() {
    static constexpr OpToken kOps[] = {{TokenKind::kAnd, AstOp::kAnd}};
    return parseLevel(&Parser::parseNot, kOps);
  }

  AstPtr parseNot() {
    if (peek().kind == TokenKind::kNot) {
      DepthGuard guard(*this);
      std::size_t at = take().position;
      AstPtr a = node(AstKind::kUnary, at, AstOp::kNot);
      // The operand is parsed at this same level, so "!a = b" negates the whole comparison and "!
      // !a" nests.
      addKid(*a, operand(&Parser::parseNot, "'!'"));
      return a;
    }
    return parseRelation();
  }

  AstPtr parseRelation() {
    static constexpr OpToken kOps[] = {{TokenKind::kEqual, AstOp::kEqual},
                                       {TokenKind::kExactEqual, AstOp::kExactEqual},
                                       {TokenKind::kNotEqual, AstOp::kNotEqual},
                                       {TokenKind::kLess, AstOp::kLess},
                                       {TokenKind::kLessEqual, AstOp::kLessEqual},
                                       {TokenKind::kGreater, AstOp::kGreater},
                                       {TokenKind::kGreaterEqual, AstOp::kGreaterEqual},
                                       {TokenKind::kDollar, AstOp::kContains}};
    return parseLevel(&Parser::parseSum, kOps);
  }

  AstPtr parseSum() {
    static constexpr OpToken kOps[] = {{TokenKind::kPlus, AstOp::kAdd},
                                       {TokenKind::kMinus, AstOp::kSubtract}};
    return parseLevel(&Parser::parseProduct, kOps);
  }

  AstPtr parseProduct() {
    static constexpr OpToken kOps[] = {{TokenKind::kStar, AstOp::kMultiply},
                                       {TokenKind::kSlash, AstOp::kDivide},
                                       {TokenKind::kPercent, AstOp::kModulo}};
    return parseLevel(&Parser::parsePower, kOps);
  }

  AstPtr parsePower() {
    static constexpr OpToken kOps[] = {{TokenKind::kPower, AstOp::kPower}};
    return parseLevel(&Parser::parseUnary, kOps);
  }

  // Signs bind tighter than power: "-2 ^ 2" is (-2) ^ 2, and "2 ^ -1" needs no parentheses. Member
  // access binds tighter still, so "-a:b" negates the member's value.
  AstPtr parseUnary() {
    TokenKind k = peek().kind;
    if (k == TokenKind::kMinus || k == TokenKind::kPlus) {
      DepthGuard guard(*this);
      std::size_t at = take().position;
      AstPtr a =
          node(AstKind::kUnary, at, k == TokenKind::kMinus ? AstOp::kNegate : AstOp::kUnaryPlus);
      addKid(*a, operand(&Parser::parseUnary, k == TokenKind::kMinus ? "'-'" : "'+'"));
      return a;
    }
    return parsePostfix();
  }

  AstPtr parsePostfix() {
    AstPtr e = parsePrimary();
    // Each round wraps the tree so far as the receiver of the next member: "a:b(1):c" becomes a
    // kGet of c on a kSend of b on a.
    while (peek().kind == TokenKind::kColon) {
      std::size_t at = take().position;
      if (peek().kind != TokenKind::kIdent) fail("name expected after ':'");
      Symbol member(take().text);
      // The parenthesis alone tells a call from a property: "w:x()" is a kSend without arguments,
      // "w:x" a kGet.
      if (peek().kind == TokenKind::kLParen) {
        AstPtr send = node(AstKind::kSend, at);
        send->name = member;
        // The receiver has to go in before the arguments, since kids[0] is its place.
        addKid(*send, std::move(e));
        take();
        parseArguments(*send, TokenKind::kRParen, "')'");
        e = std::move(send);
      } else {
        AstPtr get = node(AstKind::kGet, at);
        get->name = member;
        addKid(*get, std::move(e));
        e = std::move(get);
      }
    }
    return e;
  }

  // Comma-separated expressions up to `close`; an empty position is NIL.
  void parseArguments(Ast& parent, TokenKind close, const char* closeText) {
    // An empty pair has no arguments at all; without this early return "f()" would get one NIL.
    if (accept(close)) return;
    for (;;) {
      TokenKind k = peek().kind;
      // A separator or the closer where an expression could start marks an empty position: "f(1,)"
      // has two arguments, 1 and NIL, and "f(,)" has two NILs.
      if (k == TokenKind::kComma || k == close) {
        addKid(parent, node(AstKind::kLiteral, peek().position));
      } else {
        addKid(parent, parseExpression());
      }
      if (accept(close)) return;
      // The message names the closer and not the comma, because a missing closer is the likelier
      // mistake here.
      expect(TokenKind::kComma, closeText);
    }
  }

  AstPtr parsePrimary() {
    const Token& t = peek();
    switch (t.kind) {
      case TokenKind::kNumber: {
        take();
        AstPtr a = node(AstKind::kLiteral, t.position);
        std::string digits(t.text);
        auto dot = digits.find('.');
        Number n;
        // strtod needs a terminated string, hence the copy in digits.
        n.value = std::strtod(digits.c_str(), nullptr);
        n.integer = dot == std::string::npos;
        // The digits written are counted, not those needed: "12.50" carries 2 decimals. The cap of
        // 30 keeps the count well within int16_t.
        n.decimals = static_cast<std::int16_t>(
            n.integer ? 0 : std::min<std::size_t>(digits.size() - dot - 1, 30));
        a->value = Value(n);
        return a;
      }
      case TokenKind::kString: {
        take();
        AstPtr a = node(AstKind::kLiteral, t.position);
        a->value = Value(std::string(t.text));
        return a;
      }
      case TokenKind::kTrue:
      case TokenKind::kFalse: {
        take();
        AstPtr a = node(AstKind::kLiteral, t.position);
        a->value = Value(t.kind == TokenKind::kTrue);
        return a;
      }
      case TokenKind::kIdent:
        return parseName();
      case TokenKind::kLParen: {
        DepthGuard guard(*this);
        take();
        AstPtr list = node(AstKind::kList, t.position);
        do {
          // Unlike arguments, a parenthesized list takes no empty positions: "()" and "(a,)" are
          // syntax errors.
          addKid(*list, parseExpression());
        } while (accept(TokenKind::kComma));
        expect(TokenKind::kRParen, "')'");
        // Parentheses around one expression only group, so its tree is returned without a kList
        // around it.
        if (list->kids.size() == 1) return std::move(list->kids.front());
        return list;
      }
      case TokenKind::kLBrace:
        return parseBrace();
      default:
        fail(t.kind == TokenKind::kEnd ? "expression expected"
                                       : "unexpected '" + std::string(t.text) + "'");
    }
  }

  AstPtr parseName() {
    const Token& t = take();
    Symbol name(t.text);
    // The arrow is tested first, then the parenthesis, so IF, IIF and NIL have their special
    // meaning only where the syntax fits; a bare IF is an ordinary name.
    if (accept(TokenKind::kArrow)) {
      if (peek().kind != TokenKind::kIdent) fail("name expected after '->'");
      Symbol member(take().text);
      static const Symbol kField("FIELD"), kUField("_FIELD"), kMemvar("MEMVAR");
      AstPtr a;
      if (name == kField || name == kUField) {
        a = node(AstKind::kField, t.position);
      } else if (name == kMemvar) {
        a = node(AstKind::kMemvar, t.position);
      } else {
        a = node(AstKind::kAliasField, t.position);
        a->alias = name;
      }
      a->name = member;
      return a;
    }
    if (peek().kind == TokenKind::kLParen) {
      DepthGuard guard(*this);
      take();
      static const Symbol kIf("IF"), kIif("IIF");
      AstPtr call = node(name == kIf || name == kIif ? AstKind::kIf : AstKind::kCall, t.position);
      call->name = name;
      parseArguments(*call, TokenKind::kRParen, "')'");
      // Empty positions count as arguments, so "IF(a,,b)" passes with NIL in the middle while
      // "IF(a, b)" is refused.
      if (call->kind == AstKind::kIf && call->kids.size() != 3)
        throw SyntaxError(t.position, name.str() + "() needs three arguments");
      return call;
    }
    static const Symbol kNil("NIL");
    AstPtr a = node(name == kNil ? AstKind::kLiteral : AstKind::kName, t.position);
    if (a->kind == AstKind::kName) a->name = name;
    return a;
  }

  // {a, b}, {}, {|p| e1, e2}
  AstPtr parseBrace() {
    DepthGuard guard(*this);
    std::size_t at = take().position;
    if (accept(TokenKind::kPipe)) {
      AstPtr block = node(AstKind::kBlock, at);
      // A second pipe right after the first means an empty parameter list, as in "{|| e}".
      if (!accept(TokenKind::kPipe)) {
        for (;;) {
          if (peek().kind != TokenKind::kIdent) fail("parameter name expected");
          Symbol p(take().text);
          for (Symbol q : block->params)
            if (q == p) fail("parameter named twice");
          block->params.push_back(p);
          if (accept(TokenKind::kPipe)) break;
          expect(TokenKind::kComma, "'|'");
        }
      }
      // The body needs at least one expression, so "{|x|}" is an error, whereas "{}" is an empty
      // array.
      do {
        addKid(*block, parseExpression());
      } while (accept(TokenKind::kComma));
      expect(TokenKind::kRBrace, "'}'");
      return block;
    }
    AstPtr array = node(AstKind::kArray, at);
    parseArguments(*array, TokenKind::kRBrace, "'}'");
    return array;
  }

  // Their texts are views into the source, which must stay alive while the parser runs.
  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  // Levels of recursion now open, raised and lowered only by DepthGuard.
  int nesting_ = 0;
};

}  // namespace

AstPtr parse(std::string_view text) {
  return Parser(text).parseAll();
}

}  // namespace xbase
