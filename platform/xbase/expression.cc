/*
 * Turns expression text into compiled expressions and evaluates them on request. tryCompile does
 * the compiling: it parses the text, has the tree compiled to a Program, infers the key shape from
 * the same syntax tree and stores text, shape and block flag in the Program before sharing it as
 * const. Evaluation, conditions and code blocks then all go through runProgram on that shared
 * Program, and a null Program stands for the empty expression throughout. The set of functions
 * permitted in layouts is process-wide state behind a mutex.
 */
#include "platform/xbase/expression.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "platform/xbase/codepage.h"
#include "platform/xbase/evaluator.h"
#include "platform/xbase/lexer.h"
#include "platform/xbase/parser.h"

namespace xbase {
namespace {

// ---------------------------------------------------------------------------------------------
// Restricted mode

std::unordered_set<Symbol>& layoutFunctions() {
  // Filled once, on the first call. The function hands out a bare reference to a set that can
  // still grow, so callers must hold layoutMutex for as long as they use it.
  static std::unordered_set<Symbol> names = [] {
    // The pure built-in text, number and date functions.
    static constexpr const char* kBuiltins[] = {
        "LEN",     "LEFT",    "RIGHT",   "SUBSTR",   "TRIM", "RTRIM",     "LTRIM",     "ALLTRIM",
        "UPPER",   "LOWER",   "PADR",    "PADL",     "PADC", "REPLICATE", "SPACE",     "AT",
        "RAT",     "STRTRAN", "STUFF",   "CHR",      "ASC",  "ISDIGIT",   "ISALPHA",   "ISUPPER",
        "ISLOWER", "PROPER",  "EMPTY",   "DESCEND",  "VAL",  "STR",       "TRANSFORM", "ROUND",
        "INT",     "MOD",     "ABS",     "MIN",      "MAX",  "DTOS",      "DTOC",      "CTOD",
        "STOD",    "DAY",     "MONTH",   "YEAR",     "DOW",  "CDOW",      "CMONTH",    "DATE",
        "TIME",    "SECONDS", "VALTYPE", "LEFTEQUAL"};
    std::unordered_set<Symbol> s;
    for (const char* n : kBuiltins) s.insert(Symbol(n));
    return s;
  }();
  return names;
}
std::mutex layoutMutex;

// ---------------------------------------------------------------------------------------------
// Key shape

KeyShape fieldShape(const FieldInfo& f) {
  switch (f.type) {
    case 'C':
      return {'C', f.width, 0};
    case 'N':
    case 'F':
      return {'N', f.width, f.decimals};
    case 'D':
      return {'D', 8, 0};
    case 'L':
      return {'L', 1, 0};
    // Binary numbers read as numbers without a width (an integer with its decimals, currency
    // with its four).
    case 'I':
      return {'N', 0, f.decimals};
    case 'B':
      return {'N', 0, 0};
    case 'Y':
      return {'N', 0, 4};
    case 'T':
    case '@':
      return {'T', 8, 0};
    default:
      return {};
  }
}

// The value of an argument written as a literal (a negative number included).
std::optional<Value> constantOf(const Ast& a) {
  // Only a literal, or one minus sign directly on a number literal, counts: -3 gives the value -3,
  // while 1+2 gives nullopt even though its operands are constant.
  if (a.kind == AstKind::kLiteral) return a.value;
  if (a.kind == AstKind::kUnary && a.op == AstOp::kNegate && a.kids[0]->kind == AstKind::kLiteral &&
      a.kids[0]->value.isNumber()) {
    Number n = a.kids[0]->value.number();
    n.value = -n.value;
    return Value(n);
  }
  return std::nullopt;
}

// Walks the syntax tree bottom-up without evaluating anything. A shape of type 'U' means unknown,
// and an unknown operand generally makes the enclosing shape unknown too. The options are held by
// reference, so they must outlive the object.
class ShapeInference {
 public:
  explicit ShapeInference(const CompileOptions& options) : options_(options) {}

  KeyShape shape(const Ast& a) {
    constexpr KeyShape kLogic{'L', 1, 0};
    switch (a.kind) {
      case AstKind::kLiteral:
        if (a.value.isString()) return {'C', static_cast<int>(charCount(a.value.asString())), 0};
        if (a.value.isLogic()) return kLogic;
        if (a.value.isNumber()) return {'N', 0, a.value.number().decimals};
        return {};
      case AstKind::kName:
        // Tested before the schema because a parameter hides a field of the same name, and the
        // type of its argument is not known at compile time.
        if (isParameter(a.name)) return {};
        return field(a.name);
      case AstKind::kField:
      case AstKind::kAliasField:
        return field(a.name);
      case AstKind::kUnary:
        // Any unary operator but NOT keeps its operand's shape, so negating a field of shape N
        // 10,2 stays N 10,2.
        return a.op == AstOp::kNot ? kLogic : shape(*a.kids[0]);
      case AstKind::kBinary:
        return binary(a);
      case AstKind::kCall:
        return call(a);
      case AstKind::kIf: {
        KeyShape x = shape(*a.kids[1]), y = shape(*a.kids[2]);
        // The condition, kids[0], plays no part. Two unknown branches have equal types, hence the
        // separate 'U' test. Branches "AB" and "ABCDE" give C with width 5.
        if (x.type != y.type || x.type == 'U') return {};
        return {x.type, std::max(x.width, y.width), std::max(x.decimals, y.decimals)};
      }
      case AstKind::kList:
        // A list takes the shape of its last element, so the list must not be empty.
        return shape(*a.kids.back());
      default:
        return {};
    }
  }

 private:
  bool isParameter(Symbol name) const {
    return std::find(options_.parameters.begin(), options_.parameters.end(), name) !=
           options_.parameters.end();
  }
  KeyShape field(Symbol name) const {
    if (!options_.schema) return {};
    int index = options_.schema->find(name);
    return index < 0 ? KeyShape{} : fieldShape(options_.schema->field(index));
  }

  KeyShape binary(const Ast& a) {
    KeyShape x = shape(*a.kids[0]), y = shape(*a.kids[1]);
    switch (a.op) {
      case AstOp::kAdd:
        // A C field of width 10 plus the literal "AB" gives width 12.
        if (x.type == 'C' && y.type == 'C') return {'C', x.width + y.width, 0};
        if ((x.type == 'D' && y.type == 'N') || (x.type == 'N' && y.type == 'D'))
          return {'D', 8, 0};
        // Addition shares the number rule below. That is why the date cases after it test for
        // kSubtract again: a date plus a date must end up unknown, not a number.
        [[fallthrough]];
      case AstOp::kSubtract:
        // Arithmetic makes a computed number (width 0), as the evaluator does.
        if (x.type == 'N' && y.type == 'N') return {'N', 0, std::max(x.decimals, y.decimals)};
        if (a.op == AstOp::kSubtract && x.type == 'D' && y.type == 'N') return {'D', 8, 0};
        if (a.op == AstOp::kSubtract && x.type == 'D' && y.type == 'D') return {'N', 0, 0};
        return {};
      case AstOp::kMultiply:
      case AstOp::kDivide:
      case AstOp::kModulo:
      case AstOp::kPower:
        return x.type == 'N' && y.type == 'N' ? KeyShape{'N', 0, 0} : KeyShape{};
      default:
        // Every operator not listed above is taken to yield a logical, whatever its operands are.
        return {'L', 1, 0};
    }
  }

  KeyShape call(const Ast& a) {
    static const Symbol kDeleted("DELETED"), kRecno("RECNO");
    // These two names are answered before the function table is consulted, so an entry there
    // cannot change their shape.
    if (a.name == kDeleted) return {'L', 1, 0};
    if (a.name == kRecno) return {'N', 0, 0};
    const FunctionDef* def = findFunction(a.name);
    if (!def || !def->shape) return {};
    std::vector<KeyShape> args;
    std::vector<std::optional<Value>> constants;
    // Both vectors stay parallel to the arguments, so a shape rule can look up a literal by
    // argument index. For LEFT(NAME, 3) the constants are nullopt and 3.
    for (const auto& kid : a.kids) {
      args.push_back(shape(*kid));
      constants.push_back(constantOf(*kid));
    }
    return def->shape(args, constants);
  }

  const CompileOptions& options_;
};

// ---------------------------------------------------------------------------------------------

class ExpressionBlock final : public CodeBlock {
 public:
  // Sharing ownership of the program lets the block outlive the Expression it was made from.
  ExpressionBlock(std::shared_ptr<const Program> program, Context context)
      : program_(std::move(program)), context_(context) {}
  Value eval(std::span<const Value> args) const override {
    return program_ ? runProgram(program_, context_, args) : Value();
  }

 private:
  std::shared_ptr<const Program> program_;  // null: the empty expression
  Context context_;
};

// Takes a 0-based offset and reports it 1-based, in the message and in the second argument alike:
// offset 4 reads "at position 5".
Error compileError(std::string_view text, std::size_t position, const std::string& message) {
  return Error{
      .kind = ErrorKind::kCompile,
      .subsystem = "BASE",
      .operation = "COMPILE",
      .description = "Syntax Error: " + message + " at position " + std::to_string(position + 1),
      .args = {Value(text), Value(static_cast<std::int64_t>(position + 1))},
      .argNumber = 1};
}

}  // namespace

// The schema pointer is stored as it is, so the schema must live as long as the options are used
// for compiling.
CompileOptions layoutOptions(const Schema* schema) {
  CompileOptions options;
  options.schema = schema;
  options.restricted = true;
  options.names = {Symbol("SERVER")};
  return options;
}

void permitInLayouts(Symbol function) {
  // The mutex is not recursive, so neither this function nor isPermittedInLayouts may be called
  // while it is held.
  std::lock_guard lock(layoutMutex);
  layoutFunctions().insert(function);
}

bool isPermittedInLayouts(Symbol function) {
  std::lock_guard lock(layoutMutex);
  return layoutFunctions().count(function) > 0;
}

CompileResult tryCompile(std::string_view text, const CompileOptions& options) {
  CompileResult result;
  try {
    AstPtr ast = parse(text);
    // Text without an expression leaves the result with neither error nor program. Callers
    // therefore have to look at the error to tell a failure from an empty expression.
    if (!ast) return result;
    auto program = compileProgram(*ast, options);
    // The fields are filled in through this pointer while the program is still private to this
    // call; the Expression keeps it as pointer to const. The text is copied because the view may
    // not outlive the call.
    auto* p = program.get();
    p->text = std::string(text);
    p->shape = ShapeInference(options).shape(*ast);
    p->block = ast->kind == AstKind::kBlock;
    result.expression = Expression(std::move(program));
  } catch (const SyntaxError& e) {
    // Only SyntaxError becomes a result; any other exception passes through to the caller.
    result.position = e.position();
    result.error = compileError(text, e.position(), e.what());
  }
  return result;
}

Expression Expression::compile(std::string_view text, const CompileOptions& options) {
  CompileResult r = tryCompile(text, options);
  if (r.error) raiseError(std::move(*r.error));
  return std::move(r.expression);
}

const std::string& Expression::text() const {
  // Gives the empty expression a string that outlives the call, since a reference is returned.
  static const std::string none;
  return program_ ? program_->text : none;
}

Value Expression::evaluate(const Context& context, std::span<const Value> args) const {
  return program_ ? runProgram(program_, context, args) : Value();
}

bool Expression::test(const Context& context, std::span<const Value> args) const {
  if (!program_) return true;
  Value v = runProgram(program_, context, args);
  // There is no conversion: a number or NIL raises the error instead of counting as false, and the
  // offending value travels in its args.
  if (!v.isLogic())
    raiseError(Error{
        .kind = ErrorKind::kTypeError, .subsystem = "BASE", .operation = "condition", .args = {v}});
  return v.asLogic();
}

bool Expression::isBlock() const {
  return program_ && program_->block;
}

KeyShape Expression::keyShape() const {
  return program_ ? program_->shape : KeyShape{};
}

CodeBlockRef Expression::asBlock(const Context& context) const {
  // An empty expression also gives a real block, one that evaluates to NIL.
  return std::make_shared<ExpressionBlock>(program_, context);
}

std::string layoutTokenText(std::string_view token) {
  std::string out(token);
  // Holds the quote character that opened the current string, or 0 outside one, so the other kind
  // of quote inside a string does not end it. For example, f(x;';') becomes f(x,';'). Characters
  // are replaced one for one, so error positions in the result also fit the original token.
  char quote = 0;
  for (char& c : out) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      c = ',';
    }
  }
  return out;
}

bool isBlockToken(std::string_view token) {
  return token.find('{') != std::string_view::npos;
}

BlockResult compileColumnBlock(std::string_view token, const CompileOptions& options) {
  std::string text = layoutTokenText(token);
  CompileResult r = tryCompile(text, options);
  if (r.error) return {nullptr, std::move(r.error)};
  // Text that compiles can still be refused here: a blank token, or an array such as { 200;200;255
  // }, reports "code block expected" at position 1.
  if (r.expression.empty() || !r.expression.isBlock())
    return {nullptr, compileError(text, 0, "code block expected")};
  // Evaluating a block literal yields the block itself, so the default context and no arguments
  // are enough here.
  return {r.expression.evaluate().asCodeBlock(), std::nullopt};
}

}  // namespace xbase
