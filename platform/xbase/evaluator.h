// The compiled form of expression text and its evaluation. Internal to the expression
// compiler; callers use expression.h.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/xbase/binding.h"
#include "platform/xbase/functions.h"
#include "platform/xbase/parser.h"
#include "platform/xbase/value.h"

namespace xbase {

struct CompileOptions;
class Node;

// A compiled expression: an evaluation tree with names resolved and literals folded.
class Program {
 public:
  ~Program();
  std::string text;
  KeyShape shape;
  bool block = false;                // the text is a code block literal
  std::unique_ptr<const Node> root;  // never null
};

// Compiles a parsed tree. Throws SyntaxError for an unknown function, a wrong argument count
// and a name the options forbid.
std::shared_ptr<Program> compileProgram(const Ast& ast, const CompileOptions& options);

// Evaluates `program` with `args` bound to the parameters of its compile options.
Value runProgram(const std::shared_ptr<const Program>& program, const Context& context,
                 std::span<const Value> args);

}  // namespace xbase
