// Run-time expression text: index keys, FOR conditions, filters, grid column blocks and colour
// conditions, report filters, code blocks. Text is compiled once into a tree and evaluated
// against a Context (a record binding and a memory-variable scope).
//
// Evaluation is pure: the evaluator and every function it can call read their arguments and
// the bound record only, so text from configuration files, layouts or users can fail but never
// act. Values from outside enter as parameters or scope variables, never as expression text.
//
// Names: a parameter (of the compile options or of an enclosing code block) first, then a field
// of the bound record (its aliases included), then a memory variable of the scope; anything else
// is a "Variable does not exist" error. `_FIELD->x` / `FIELD->x` only ever read a field,
// `MEMVAR->x` only a variable, `alias->x` a field of the area of that alias when the options
// name an area resolver that knows it, else of the bound record when its schema has that alias
// (or none). `obj:name` reads a property and `obj:name(args)` calls a method by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/binding.h"
#include "platform/xbase/error.h"
#include "platform/xbase/functions.h"
#include "platform/xbase/value.h"

namespace xbase {

class Program;
struct CompileResult;
struct CompileOptions;
CompileResult tryCompile(std::string_view text, const CompileOptions& options);

// What one evaluation may spend: steps (calls of functions, methods and code blocks, links of a
// text chain) and bytes of text that its calls read and build. An evaluation past either raises a
// kOverflow error ("Expression too costly: evaluation stopped"). A code block that a function
// calls from inside an evaluation spends that evaluation's budget; every evaluate() has its own.
inline constexpr std::uint64_t kMaxEvaluationSteps = 1'000'000;
inline constexpr std::uint64_t kMaxEvaluationTextBytes = std::uint64_t{64} << 20;

struct CompileOptions {
  // Resolves field names to indexes at compile time and gives the key shape. Need not outlive
  // the compiled expression; a record of another schema is read by name instead.
  const Schema* schema = nullptr;
  // Names bound to the arguments of evaluate(), in order: compile-with-parameters.
  std::vector<Symbol> parameters{};
  // Restricted mode for layout and report texts: only functions permitted for layouts
  // (permitInLayouts) may be called, and memory variables are limited to `names` (a bare name
  // that is no parameter is read from the scope only when listed there; MEMVAR-> of any other
  // name is a compile error). Fields and parameters stay readable.
  bool restricted = false;
  std::vector<Symbol> names{};  // restricted mode: scope names the text may read (e.g. SERVER)
  // Areas that `alias->name` reads; an alias it knows must name a field of that area's schema,
  // and any other alias than the compile schema's is a compile error.
  // The evaluation context must then carry a resolver with the same areas.
  const AreaResolver* areas = nullptr;
};

// The options for layout and report texts: restricted, reading `Server` from the scope.
CompileOptions layoutOptions(const Schema* schema = nullptr);

// Permits a function in restricted mode. The pure built-in text, number and date functions are
// permitted from the start; system functions (report functions) are permitted by name.
void permitInLayouts(Symbol function);
bool isPermittedInLayouts(Symbol function);

// A compiled expression. Copies share the compiled tree; a compiled expression is immutable and
// may be evaluated from several places (one thread at a time per binding).
class Expression {
 public:
  Expression() = default;  // the empty expression

  // Compiles `text`. A text of blanks only gives the empty expression ("no condition"). Raises
  // a kCompile error whose args are {text, 1-based position} on a syntax error, an unknown
  // function, a wrong argument count or a name the options forbid.
  static Expression compile(std::string_view text, const CompileOptions& options = {});

  bool empty() const { return program_ == nullptr; }
  const std::string& text() const;

  // The value of the expression; NIL for the empty expression. `args` bind the parameters of
  // the compile options (missing ones read NIL). Raises run-time errors (Data Type Error,
  // Variable does not exist, ...).
  Value evaluate(const Context& context = {}, std::span<const Value> args = {}) const;
  // A condition: TRUE for the empty expression; raises a Data Type Error when the value is not
  // a logical.
  bool test(const Context& context = {}, std::span<const Value> args = {}) const;
  // The shape of the value as an index key, inferred from the text and the compile schema:
  // field widths, literal lengths, `+` of texts adds widths, IF/IIF the wider branch,
  // functions by their shape rule. Type 'U' when it cannot be inferred (no schema, memory
  // variables, ...). Keys are blank-padded to this width by the caller.
  KeyShape keyShape() const;
  // Whether the text is a code block literal "{|...| ...}" (its value is the block).
  bool isBlock() const;
  // A code block that evaluates this expression with its arguments as the parameters, reading
  // `context` (which must outlive the block): the `{|| text }` wrapper.
  CodeBlockRef asBlock(const Context& context = {}) const;

 private:
  friend CompileResult tryCompile(std::string_view, const CompileOptions&);
  explicit Expression(std::shared_ptr<const Program> program) : program_(std::move(program)) {}
  std::shared_ptr<const Program> program_;  // null: the empty expression
};

// The outcome of a compile that does not raise, for callers that report the failure
// themselves (an index builder's "Error setorder() condition").
struct CompileResult {
  Expression expression;
  std::optional<Error> error;  // set when the text does not compile; kind kCompile
  std::size_t position = 0;    // 0-based byte offset of the error in the text
  bool ok() const { return !error.has_value(); }
};
CompileResult tryCompile(std::string_view text, const CompileOptions& options = {});

// A layout token as expression text: ";" stands for "," outside string literals ("{|x| f(x;1)}",
// "{ 200;200;255 }").
std::string layoutTokenText(std::string_view token);
// Whether a layout token is a code block or array literal (contains "{") rather than a field.
bool isBlockToken(std::string_view token);

// A grid column token "{|x| ...}" compiled in restricted mode and turned into its block; the
// grid passes the row's data server as the argument. A token that does not compile or is no
// code block gives the error (kCompile) instead.
struct BlockResult {
  CodeBlockRef block;
  std::optional<Error> error;
};
BlockResult compileColumnBlock(std::string_view token,
                               const CompileOptions& options = layoutOptions());

}  // namespace xbase
