// The syntax tree of run-time expression text. Internal to the expression compiler: the parser
// knows only the grammar; names are resolved when the tree is compiled (evaluator.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace xbase {

enum class AstKind {
  kLiteral,     // value
  kName,        // bare identifier: field, else memory variable
  kField,       // _FIELD->name, FIELD->name
  kAliasField,  // alias->name
  kMemvar,      // MEMVAR->name
  kUnary,       // op, kids[0]
  kBinary,      // op, kids[0], kids[1]
  kCall,        // name(kids...)
  kIf,          // IF/IIF(kids[0], kids[1], kids[2])
  kArray,       // {kids...}
  kBlock,       // {|params| kids...}
  kGet,         // kids[0]:name
  kSend,        // kids[0]:name(kids[1...])
  kList,        // (kids...) - the value of the last
};

enum class AstOp {
  kNone,
  kNegate,
  kUnaryPlus,
  kNot,
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kModulo,
  kPower,
  kEqual,
  kExactEqual,
  kNotEqual,
  kLess,
  kLessEqual,
  kGreater,
  kGreaterEqual,
  kContains,
  kAnd,
  kOr,
};

struct Ast {
  AstKind kind = AstKind::kLiteral;
  AstOp op = AstOp::kNone;
  std::size_t position = 0;    // byte offset of the construct in the text
  int depth = 1;               // 1 + the deepest kid
  Value value;                 // kLiteral
  Symbol name;                 // names, calls, kGet/kSend member
  Symbol alias;                // kAliasField
  std::vector<Symbol> params;  // kBlock
  std::vector<std::unique_ptr<Ast>> kids;
};
using AstPtr = std::unique_ptr<Ast>;

// The deepest tree the parser builds; deeper text is a syntax error, so that evaluating and
// destroying a tree never exhausts the stack.
inline constexpr int kMaxAstDepth = 200;

// The tree of `text`, or null for a text of blanks only. Throws SyntaxError.
AstPtr parse(std::string_view text);

}  // namespace xbase
