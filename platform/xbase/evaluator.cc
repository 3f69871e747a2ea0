#include "platform/xbase/evaluator.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/xbase/codepage.h"
#include "platform/xbase/compare.h"
#include "platform/xbase/error.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/functions.h"
#include "platform/xbase/lexer.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/settings.h"

namespace xbase {

// ---------------------------------------------------------------------------------------------
// Evaluation state and errors

namespace {

// The arguments of one code block call (or of the expression itself), innermost first.
struct Frame {
  std::span<const Value> args;
  const Frame* parent = nullptr;
};

struct State {
  const Context& context;
  const Frame* frame;
  const std::shared_ptr<const Program>& program;  // keeps the tree alive for block values
};

[[noreturn]] void typeError(const char* operation, std::vector<Value> args) {
  raiseError(Error{.kind = ErrorKind::kTypeError,
                   .subsystem = "BASE",
                   .operation = operation,
                   .args = std::move(args)});
}

[[noreturn]] void noVariable(Symbol name) {
  raiseError(Error{.kind = ErrorKind::kNoVariable,
                   .subsystem = "BASE",
                   .operation = name.str(),
                   .description = "Variable does not exist: " + name.str()});
}

// What one evaluation may spend. Text from files and users can nest calls over long texts
// (STRTRAN within STRTRAN over a memo), and filters and grid columns evaluate it per record, so
// every evaluation is held to a number of steps and to the bytes of text its calls read and
// build; past either it stops with an error instead of holding the GUI thread for minutes.
struct Budget {
  std::uint64_t steps = 0;
  std::uint64_t textBytes = 0;
  bool open = false;  // an evaluation runs on this thread
};
thread_local Budget budget;

[[noreturn]] void overBudget() {
  // What runs while the error is reported (the error box's own loop paints grids, runs timers)
  // is no part of the stopped evaluation: it gets budgets of its own. The stopped evaluation
  // stays over its budget, so any further step of it stops again.
  budget.open = false;
  raiseError(Error{.kind = ErrorKind::kOverflow,
                   .subsystem = "BASE",
                   .operation = "EVAL",
                   .description = "Expression too costly: evaluation stopped"});
}

void step() {
  if (++budget.steps > kMaxEvaluationSteps) overBudget();
}

void chargeText(const Value& v) {
  if (v.isString() && (budget.textBytes += v.asString().size()) > kMaxEvaluationTextBytes)
    overBudget();
}

// The budget of one evaluation: a compiled expression gets one of its own (an expression that a
// function of another runs is that function's work, not the caller's text); a code block gets
// one only when no evaluation encloses it, else it spends its caller's. The enclosing budget is
// back in force afterwards.
class BudgetScope {
 public:
  explicit BudgetScope(bool own) : saved_(budget), own_(own || !budget.open) {
    if (own_) budget = Budget{.open = true};
  }
  ~BudgetScope() {
    if (own_) budget = saved_;
  }
  BudgetScope(const BudgetScope&) = delete;
  BudgetScope& operator=(const BudgetScope&) = delete;

 private:
  Budget saved_;
  bool own_;
};

}  // namespace

class Node {
 public:
  virtual ~Node() = default;
  virtual Value eval(const State& s) const = 0;
  // The value, either stored in `scratch` or, for a literal, a field of the current record or a
  // variable, where it is kept (valid for the rest of the evaluation step), so readers can skip
  // a copy.
  virtual const Value& ref(const State& s, Value& scratch) const {
    scratch = eval(s);
    return scratch;
  }
  virtual bool literal() const { return false; }
};

Program::~Program() = default;

namespace {

using NodePtr = std::unique_ptr<const Node>;

const Value& valueOf(const Node& node, const State& s, Value& scratch) {
  return node.ref(s, scratch);
}

// ---------------------------------------------------------------------------------------------
// Operators, shared by evaluation and constant folding

bool integral(const Number& n) {
  return n.integer || (n.width > 0 && n.decimals == 0);
}
int decimalsOf(const Number& n) {
  return n.integer ? 0 : n.decimals;
}
Value computed(double v, bool integer, int decimals) {
  return Value(Number{v, integer, 0, static_cast<std::int16_t>(std::clamp(decimals, 0, 99))});
}

// A date moved by a number of days; days outside any valid range give the empty date.
Value shiftDate(Date d, double days) {
  if (!std::isfinite(days) || std::fabs(days) > 4e6) return Value(Date());
  return Value(d + static_cast<std::int64_t>(days));
}

// Texts built by `+` stay within the size the text functions allow, so a text from a layout or
// report file cannot exhaust memory.
void checkTextSize(std::size_t bytes) {
  if (bytes > 3 * static_cast<std::size_t>(kMaxTextLength))
    raiseError(
        Error{.kind = ErrorKind::kOverflow, .operation = "+", .description = "String overflow"});
}

Value add(const Value& a, const Value& b) {
  if (a.isNumber() && b.isNumber()) {
    const Number &x = a.number(), &y = b.number();
    return computed(x.value + y.value, integral(x) && integral(y),
                    std::max(decimalsOf(x), decimalsOf(y)));
  }
  if (a.isString() && b.isString()) {
    checkTextSize(a.asString().size() + b.asString().size());
    return Value(a.asString() + b.asString());
  }
  if (a.isDate() && b.isNumber()) return shiftDate(a.asDate(), b.asNumber());
  if (a.isNumber() && b.isDate()) return shiftDate(b.asDate(), a.asNumber());
  typeError("+", {a, b});
}

Value subtract(const Value& a, const Value& b) {
  if (a.isNumber() && b.isNumber()) {
    const Number &x = a.number(), &y = b.number();
    return computed(x.value - y.value, integral(x) && integral(y),
                    std::max(decimalsOf(x), decimalsOf(y)));
  }
  if (a.isDate() && b.isNumber()) return shiftDate(a.asDate(), -b.asNumber());
  if (a.isDate() && b.isDate())
    return computed(static_cast<double>(a.asDate() - b.asDate()), true, 0);
  typeError("-", {a, b});
}

Value arithmetic(AstOp op, const Value& a, const Value& b) {
  switch (op) {
    case AstOp::kAdd:
      return add(a, b);
    case AstOp::kSubtract:
      return subtract(a, b);
    default:
      break;
  }
  static constexpr const char* kNames[] = {"*", "/", "%", "^"};
  const char* name = kNames[op == AstOp::kMultiply ? 0
                            : op == AstOp::kDivide ? 1
                            : op == AstOp::kModulo ? 2
                                                   : 3];
  if (!a.isNumber() || !b.isNumber()) typeError(name, {a, b});
  const Number &x = a.number(), &y = b.number();
  switch (op) {
    case AstOp::kMultiply:
      return computed(x.value * y.value, integral(x) && integral(y), decimalsOf(x) + decimalsOf(y));
    case AstOp::kDivide:
    case AstOp::kModulo:
      if (y.value == 0)
        raiseError(Error{.kind = ErrorKind::kZeroDivide,
                         .subsystem = "BASE",
                         .operation = name,
                         .args = {a, b}});
      if (op == AstOp::kDivide) return computed(x.value / y.value, false, settings().decimals);
      return computed(MOD(x.value, y.value), integral(x) && integral(y),
                      std::max(decimalsOf(x), decimalsOf(y)));
    default:
      return computed(std::pow(x.value, y.value), false, settings().decimals);
  }
}

Value negate(const Value& a) {
  if (!a.isNumber()) typeError("-", {a});
  Number n = a.number();
  n.value = -n.value;
  return Value(n);
}

CompareOp compareOp(AstOp op) {
  switch (op) {
    case AstOp::kEqual:
      return CompareOp::kEqual;
    case AstOp::kExactEqual:
      return CompareOp::kExactEqual;
    case AstOp::kNotEqual:
      return CompareOp::kNotEqual;
    case AstOp::kLess:
      return CompareOp::kLess;
    case AstOp::kLessEqual:
      return CompareOp::kLessEqual;
    case AstOp::kGreater:
      return CompareOp::kGreater;
    default:
      return CompareOp::kGreaterEqual;
  }
}

bool relation(AstOp op, const Value& a, const Value& b) {
  if (op == AstOp::kContains) {
    if (!a.isString() || !b.isString()) typeError("$", {a, b});
    return textContains(a.asString(), b.asString());
  }
  return compare(a, compareOp(op), b);
}

bool logical(const Value& v, const char* operation) {
  if (!v.isLogic()) typeError(operation, {v});
  return v.asLogic();
}

// ---------------------------------------------------------------------------------------------
// Nodes

class LiteralNode final : public Node {
 public:
  explicit LiteralNode(Value v) : value_(std::move(v)) {}
  Value eval(const State&) const override { return value_; }
  const Value& ref(const State&, Value&) const override { return value_; }
  bool literal() const override { return true; }
  const Value& value() const { return value_; }

 private:
  Value value_;
};

// A field of the bound record, looked up by name or alias.
const Value* fieldByName(const State& s, Symbol name) {
  const RecordBinding* record = s.context.record;
  if (!record) return nullptr;
  int index = record->schema().find(name);
  return index < 0 ? nullptr : &record->field(index);
}

// Field `index` when the record's schema has the compiled field there, else the field or alias
// `name` looked up; null without a record or such a field.
const Value* compiledField(const RecordBinding* record, int index, Symbol fieldName, Symbol name) {
  if (!record) return nullptr;
  const Schema& schema = record->schema();
  if (index < schema.size() && schema.field(index).name == fieldName) return &record->field(index);
  const int found = schema.find(name);
  return found < 0 ? nullptr : &record->field(found);
}

// A field resolved at compile time. A record of another schema is read by name.
class FieldNode final : public Node {
 public:
  FieldNode(int index, Symbol fieldName, Symbol name)
      : index_(index), fieldName_(fieldName), name_(name) {}
  Value eval(const State& s) const override { return *stored(s); }
  const Value& ref(const State& s, Value&) const override { return *stored(s); }
  const Value* stored(const State& s) const {
    if (const Value* v = compiledField(s.context.record, index_, fieldName_, name_)) return v;
    noVariable(name_);
  }

 private:
  int index_;
  Symbol fieldName_;  // the field's own name, to check the record's schema
  Symbol name_;       // the name as written (may be an alias)
};

// A bare name without a compile schema: field, else memory variable.
class NameNode final : public Node {
 public:
  NameNode(Symbol name, bool variable) : name_(name), variable_(variable) {}
  Value eval(const State& s) const override { return *stored(s); }
  const Value& ref(const State& s, Value&) const override { return *stored(s); }
  const Value* stored(const State& s) const {
    if (const Value* v = fieldByName(s, name_)) return v;
    if (variable_ && s.context.scope)
      if (const Value* v = s.context.scope->find(name_)) return v;
    noVariable(name_);
  }

 private:
  Symbol name_;
  bool variable_;  // may read the scope
};

// _FIELD->name, alias->name without a compile schema.
class FieldByNameNode final : public Node {
 public:
  FieldByNameNode(Symbol name, Symbol alias) : name_(name), alias_(alias) {}
  Value eval(const State& s) const override { return *stored(s); }
  const Value& ref(const State& s, Value&) const override { return *stored(s); }
  const Value* stored(const State& s) const {
    const RecordBinding* record = s.context.record;
    bool aliasOk = alias_.empty() || !record || record->schema().alias().empty() ||
                   record->schema().alias() == alias_;
    if (aliasOk)
      if (const Value* v = fieldByName(s, name_)) return v;
    noVariable(name_);
  }

 private:
  Symbol name_;
  Symbol alias_;  // empty for _FIELD->
};

// alias->name of another area, its field index resolved at compile time.
class AreaFieldNode final : public Node {
 public:
  AreaFieldNode(Symbol alias, int index, Symbol fieldName)
      : alias_(alias), index_(index), fieldName_(fieldName) {}
  Value eval(const State& s) const override { return *stored(s); }
  const Value& ref(const State& s, Value&) const override { return *stored(s); }
  const Value* stored(const State& s) const {
    const RecordBinding* record = s.context.areas ? s.context.areas->area(alias_) : nullptr;
    if (const Value* v = compiledField(record, index_, fieldName_, fieldName_)) return v;
    noVariable(fieldName_);
  }

 private:
  Symbol alias_;
  int index_;
  Symbol fieldName_;
};

class MemvarNode final : public Node {
 public:
  explicit MemvarNode(Symbol name) : name_(name) {}
  Value eval(const State& s) const override { return *stored(s); }
  const Value& ref(const State& s, Value&) const override { return *stored(s); }
  const Value* stored(const State& s) const {
    if (s.context.scope)
      if (const Value* v = s.context.scope->find(name_)) return v;
    noVariable(name_);
  }

 private:
  Symbol name_;
};

class ParamNode final : public Node {
 public:
  ParamNode(int depth, std::size_t index) : depth_(depth), index_(index) {}
  Value eval(const State& s) const override { return *stored(s); }
  const Value& ref(const State& s, Value&) const override { return *stored(s); }
  const Value* stored(const State& s) const {
    static const Value nil;
    const Frame* f = s.frame;
    for (int d = 0; d < depth_ && f; ++d) f = f->parent;
    return f && index_ < f->args.size() ? &f->args[index_] : &nil;
  }

 private:
  int depth_;  // frames up from the innermost
  std::size_t index_;
};

class UnaryNode final : public Node {
 public:
  UnaryNode(AstOp op, NodePtr kid) : op_(op), kid_(std::move(kid)) {}
  Value eval(const State& s) const override {
    Value scratch;
    const Value& v = valueOf(*kid_, s, scratch);
    switch (op_) {
      case AstOp::kNegate:
        return negate(v);
      case AstOp::kNot:
        return Value(!logical(v, ".NOT."));
      default:
        if (!v.isNumber()) typeError("+", {v});
        return v;
    }
  }

 private:
  AstOp op_;
  NodePtr kid_;
};

// a + b - c + ...: texts are appended into one buffer, everything else folds left.
class ChainNode final : public Node {
 public:
  struct Link {
    AstOp op;
    NodePtr node;
  };
  ChainNode(NodePtr first, std::vector<Link> links)
      : first_(std::move(first)), links_(std::move(links)) {}
  Value eval(const State& s) const override {
    Value scratch;
    const Value& first = valueOf(*first_, s, scratch);
    if (first.isString()) {
      std::string text = first.asString();
      text.reserve(32);
      for (std::size_t i = 0; i < links_.size(); ++i) {
        Value next;
        const Value& v = valueOf(*links_[i].node, s, next);
        if (links_[i].op != AstOp::kAdd || !v.isString())
          return foldFrom(i, Value(std::move(text)), s);
        checkTextSize(text.size() + v.asString().size());
        step();
        chargeText(v);
        text += v.asString();
      }
      return Value(std::move(text));
    }
    return foldFrom(0, first, s);
  }

 private:
  Value foldFrom(std::size_t i, Value acc, const State& s) const {
    for (; i < links_.size(); ++i) {
      Value scratch;
      acc = arithmetic(links_[i].op, acc, valueOf(*links_[i].node, s, scratch));
    }
    return acc;
  }
  NodePtr first_;
  std::vector<Link> links_;
};

// A binary operator: `apply` is arithmetic or relation.
template <auto apply>
class BinaryNode final : public Node {
 public:
  BinaryNode(AstOp op, NodePtr left, NodePtr right)
      : op_(op), left_(std::move(left)), right_(std::move(right)) {}
  Value eval(const State& s) const override {
    Value a, b;
    const Value& x = valueOf(*left_, s, a);
    const Value& y = valueOf(*right_, s, b);
    step();
    Value result(apply(op_, x, y));
    chargeText(result);
    return result;
  }

 private:
  AstOp op_;
  NodePtr left_, right_;
};
using ArithmeticNode = BinaryNode<arithmetic>;
using RelationNode = BinaryNode<relation>;

// .AND. / .OR. over all operands, stopping at the first that decides.
class LogicNode final : public Node {
 public:
  LogicNode(bool isAnd, std::vector<NodePtr> kids) : isAnd_(isAnd), kids_(std::move(kids)) {}
  Value eval(const State& s) const override {
    for (const auto& kid : kids_) {
      Value scratch;
      if (logical(valueOf(*kid, s, scratch), isAnd_ ? ".AND." : ".OR.") != isAnd_)
        return Value(!isAnd_);
    }
    return Value(isAnd_);
  }

 private:
  bool isAnd_;
  std::vector<NodePtr> kids_;
};

class IfNode final : public Node {
 public:
  IfNode(NodePtr c, NodePtr a, NodePtr b) : c_(std::move(c)), a_(std::move(a)), b_(std::move(b)) {}
  Value eval(const State& s) const override { return choose(s).eval(s); }
  const Value& ref(const State& s, Value& scratch) const override {
    return choose(s).ref(s, scratch);
  }

 private:
  const Node& choose(const State& s) const {
    Value scratch;
    return logical(valueOf(*c_, s, scratch), "IIF") ? *a_ : *b_;
  }
  NodePtr c_, a_, b_;
};

// Every call is a step and pays for the text it reads and builds.
class CallNode final : public Node {
 public:
  CallNode(const FunctionDef& def, std::vector<NodePtr> kids)
      : call_(def.call), kids_(std::move(kids)) {}
  Value eval(const State& s) const override {
    constexpr std::size_t kInline = 6;
    const std::size_t n = kids_.size();
    step();
    if (n <= kInline) {
      Value args[kInline];
      for (std::size_t i = 0; i < n; ++i) chargeText(args[i] = kids_[i]->eval(s));
      return charged(call_(std::span<const Value>(args, n)));
    }
    std::vector<Value> args;
    args.reserve(n);
    for (const auto& kid : kids_) chargeText(args.emplace_back(kid->eval(s)));
    return charged(call_(args));
  }

 private:
  static Value charged(Value result) {
    chargeText(result);
    return result;
  }
  decltype(FunctionDef::call) call_;
  std::vector<NodePtr> kids_;
};

class RecordInfoNode final : public Node {
 public:
  explicit RecordInfoNode(bool deleted) : deleted_(deleted) {}
  Value eval(const State& s) const override {
    const RecordBinding* record = s.context.record;
    if (deleted_) return Value(record && record->deleted());
    return Value(record ? record->recno() : std::int64_t{0});
  }

 private:
  bool deleted_;  // DELETED(), else RECNO()
};

class ArrayNode final : public Node {
 public:
  explicit ArrayNode(std::vector<NodePtr> kids) : kids_(std::move(kids)) {}
  Value eval(const State& s) const override {
    Array a;
    a.items().reserve(kids_.size());
    for (const auto& kid : kids_) a.add(kid->eval(s));
    return Value(std::move(a));
  }

 private:
  std::vector<NodePtr> kids_;
};

class ListNode final : public Node {
 public:
  explicit ListNode(std::vector<NodePtr> kids) : kids_(std::move(kids)) {}
  Value eval(const State& s) const override {
    for (std::size_t i = 0; i + 1 < kids_.size(); ++i) kids_[i]->eval(s);
    return kids_.back()->eval(s);
  }
  const std::vector<NodePtr>& kids() const { return kids_; }

 private:
  std::vector<NodePtr> kids_;
};

// A code block compiled from text: the body's expressions, run with the arguments of a call
// and the arguments of the frames around the block when it was made.
class TextBlock final : public CodeBlock {
 public:
  TextBlock(std::shared_ptr<const Program> program, const ListNode& body, Context context,
            std::vector<std::vector<Value>> captured)
      : program_(std::move(program)),
        body_(&body),
        context_(context),
        captured_(std::move(captured)) {}
  Value eval(std::span<const Value> args) const override {
    std::vector<Frame> outer(captured_.size());
    for (std::size_t i = outer.size(); i-- > 0;)
      outer[i] = Frame{captured_[i], i + 1 < outer.size() ? &outer[i + 1] : nullptr};
    Frame frame{args, outer.empty() ? nullptr : &outer[0]};
    BudgetScope scope(false);
    step();
    return body_->eval(State{context_, &frame, program_});
  }

 private:
  std::shared_ptr<const Program> program_;  // owns body_
  const ListNode* body_;
  Context context_;
  std::vector<std::vector<Value>> captured_;  // enclosing frames' arguments, innermost first
};

class BlockNode final : public Node {
 public:
  explicit BlockNode(std::unique_ptr<const ListNode> body) : body_(std::move(body)) {}
  Value eval(const State& s) const override {
    std::vector<std::vector<Value>> captured;
    for (const Frame* f = s.frame; f; f = f->parent)
      captured.emplace_back(f->args.begin(), f->args.end());
    return Value(CodeBlockRef(
        std::make_shared<TextBlock>(s.program, *body_, s.context, std::move(captured))));
  }

 private:
  std::unique_ptr<const ListNode> body_;
};

Object& receiver(const Value& v, Symbol member) {
  if (!v.isObject()) typeError(member.str().c_str(), {v});
  return *v.asObject();
}

class GetNode final : public Node {
 public:
  GetNode(NodePtr object, Symbol name) : object_(std::move(object)), name_(name) {}
  Value eval(const State& s) const override {
    Value scratch;
    return get(receiver(valueOf(*object_, s, scratch), name_), name_);
  }

 private:
  NodePtr object_;
  Symbol name_;
};

class SendNode final : public Node {
 public:
  SendNode(NodePtr object, Symbol name, std::vector<NodePtr> args)
      : object_(std::move(object)), name_(name), args_(std::move(args)) {}
  Value eval(const State& s) const override {
    Value scratch;
    Object& obj = receiver(valueOf(*object_, s, scratch), name_);
    step();
    std::vector<Value> args;
    args.reserve(args_.size());
    for (const auto& a : args_) args.push_back(a->eval(s));
    return send(obj, name_, args);
  }

 private:
  NodePtr object_;
  Symbol name_;
  std::vector<NodePtr> args_;
};

// ---------------------------------------------------------------------------------------------
// Compiler: syntax tree -> evaluation tree

const Value* literalValue(const NodePtr& n) {
  return n->literal() ? &static_cast<const LiteralNode&>(*n).value() : nullptr;
}

class Compiler {
 public:
  explicit Compiler(const CompileOptions& options) : options_(options) {
    frames_.push_back(&options.parameters);
  }

  NodePtr compile(const Ast& a) {
    switch (a.kind) {
      case AstKind::kLiteral:
        return std::make_unique<LiteralNode>(a.value);
      case AstKind::kName:
        return name(a);
      case AstKind::kField:
      case AstKind::kAliasField:
        return field(a);
      case AstKind::kMemvar:
        if (!variableAllowed(a.name))
          throw SyntaxError(a.position, "memory variables are not allowed here");
        return std::make_unique<MemvarNode>(a.name);
      case AstKind::kUnary:
        return unary(a);
      case AstKind::kBinary:
        return binary(a);
      case AstKind::kCall:
        return call(a);
      case AstKind::kIf: {
        NodePtr c = compile(*a.kids[0]);
        NodePtr x = compile(*a.kids[1]);
        NodePtr y = compile(*a.kids[2]);
        if (const Value* v = literalValue(c); v && v->isLogic())
          return v->asLogic() ? std::move(x) : std::move(y);
        return std::make_unique<IfNode>(std::move(c), std::move(x), std::move(y));
      }
      case AstKind::kArray:
        return std::make_unique<ArrayNode>(compileAll(a.kids, 0));
      case AstKind::kBlock: {
        frames_.push_back(&a.params);
        auto body = std::make_unique<ListNode>(compileAll(a.kids, 0));
        frames_.pop_back();
        return std::make_unique<BlockNode>(std::move(body));
      }
      case AstKind::kGet:
        return std::make_unique<GetNode>(compile(*a.kids[0]), a.name);
      case AstKind::kSend:
        return std::make_unique<SendNode>(compile(*a.kids[0]), a.name, compileAll(a.kids, 1));
      case AstKind::kList:
        return std::make_unique<ListNode>(compileAll(a.kids, 0));
    }
    throw SyntaxError(a.position, "unknown construct");
  }

 private:
  std::vector<NodePtr> compileAll(const std::vector<AstPtr>& kids, std::size_t from) {
    std::vector<NodePtr> out;
    for (std::size_t i = from; i < kids.size(); ++i) out.push_back(compile(*kids[i]));
    return out;
  }

  bool variableAllowed(Symbol name) const {
    return !options_.restricted ||
           std::find(options_.names.begin(), options_.names.end(), name) != options_.names.end();
  }

  NodePtr name(const Ast& a) {
    for (std::size_t depth = 0; depth < frames_.size(); ++depth) {
      const auto& params = *frames_[frames_.size() - 1 - depth];
      auto it = std::find(params.begin(), params.end(), a.name);
      if (it != params.end())
        return std::make_unique<ParamNode>(static_cast<int>(depth),
                                           static_cast<std::size_t>(it - params.begin()));
    }
    if (const Schema* schema = options_.schema) {
      int index = schema->find(a.name);
      if (index >= 0) return std::make_unique<FieldNode>(index, schema->field(index).name, a.name);
      if (!variableAllowed(a.name)) throw SyntaxError(a.position, "unknown field " + a.name.str());
      return std::make_unique<MemvarNode>(a.name);
    }
    return std::make_unique<NameNode>(a.name, variableAllowed(a.name));
  }

  NodePtr field(const Ast& a) {
    if (a.kind == AstKind::kAliasField && options_.areas)
      if (const RecordBinding* area = options_.areas->area(a.alias)) {
        int index = area->schema().find(a.name);
        if (index < 0)
          throw SyntaxError(a.position, "unknown field " + a.alias.str() + "->" + a.name.str());
        return std::make_unique<AreaFieldNode>(a.alias, index, area->schema().field(index).name);
      }
    const Schema* schema = options_.schema;
    // With areas named, an alias neither they nor the bound record know can never be read.
    if (a.kind == AstKind::kAliasField && options_.areas && !(schema && schema->alias() == a.alias))
      throw SyntaxError(a.position, "unknown alias " + a.alias.str());
    bool sameArea = a.kind == AstKind::kField ||
                    (schema && (schema->alias().empty() || schema->alias() == a.alias));
    if (schema && sameArea) {
      int index = schema->find(a.name);
      if (index < 0) throw SyntaxError(a.position, "unknown field " + a.name.str());
      return std::make_unique<FieldNode>(index, schema->field(index).name, a.name);
    }
    return std::make_unique<FieldByNameNode>(a.name,
                                             a.kind == AstKind::kAliasField ? a.alias : Symbol());
  }

  NodePtr unary(const Ast& a) {
    NodePtr kid = compile(*a.kids[0]);
    const Value* v = literalValue(kid);
    bool foldable = v && (a.op == AstOp::kNot ? v->isLogic() : v->isNumber());
    auto node = std::make_unique<UnaryNode>(a.op, std::move(kid));
    return foldable ? fold(*node) : std::move(node);
  }

  NodePtr binary(const Ast& a) {
    switch (a.op) {
      case AstOp::kAdd:
      case AstOp::kSubtract:
        return chain(a);
      case AstOp::kAnd:
      case AstOp::kOr:
        return logic(a);
      case AstOp::kMultiply:
      case AstOp::kDivide:
      case AstOp::kModulo:
      case AstOp::kPower: {
        NodePtr l = compile(*a.kids[0]);
        NodePtr r = compile(*a.kids[1]);
        const Value *x = literalValue(l), *y = literalValue(r);
        // Only products fold: the others depend on the decimals setting or may divide by zero.
        bool foldable = a.op == AstOp::kMultiply && x && y && x->isNumber() && y->isNumber();
        auto node = std::make_unique<ArithmeticNode>(a.op, std::move(l), std::move(r));
        return foldable ? fold(*node) : std::move(node);
      }
      default: {
        NodePtr l = compile(*a.kids[0]);
        NodePtr r = compile(*a.kids[1]);
        const Value *x = literalValue(l), *y = literalValue(r);
        bool foldable =
            x && y && x->type() == y->type() &&
            (x->isString() || (a.op != AstOp::kContains && (x->isNumber() || x->isLogic())));
        auto node = std::make_unique<RelationNode>(a.op, std::move(l), std::move(r));
        return foldable ? fold(*node) : std::move(node);
      }
    }
  }

  // The left spine of + and - as one chain node.
  NodePtr chain(const Ast& a) {
    std::vector<const Ast*> spine;
    const Ast* first = &a;
    while (first->kind == AstKind::kBinary &&
           (first->op == AstOp::kAdd || first->op == AstOp::kSubtract)) {
      spine.push_back(first);
      first = first->kids[0].get();
    }
    NodePtr head = compile(*first);
    std::vector<ChainNode::Link> links;
    bool texts = true, numbers = true;
    if (const Value* v = literalValue(head)) {
      texts = v->isString();
      numbers = v->isNumber();
    } else {
      texts = numbers = false;
    }
    for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
      NodePtr n = compile(*(*it)->kids[1]);
      const Value* v = literalValue(n);
      texts = texts && v && v->isString() && (*it)->op == AstOp::kAdd;
      numbers = numbers && v && v->isNumber();
      links.push_back({(*it)->op, std::move(n)});
    }
    auto node = std::make_unique<ChainNode>(std::move(head), std::move(links));
    return texts || numbers ? fold(*node) : std::move(node);
  }

  NodePtr logic(const Ast& a) {
    std::vector<const Ast*> operands;
    collect(a, a.op, operands);
    std::vector<NodePtr> kids;
    bool allLiteral = true;
    for (const Ast* o : operands) {
      kids.push_back(compile(*o));
      const Value* v = literalValue(kids.back());
      allLiteral = allLiteral && v && v->isLogic();
    }
    auto node = std::make_unique<LogicNode>(a.op == AstOp::kAnd, std::move(kids));
    return allLiteral ? fold(*node) : std::move(node);
  }
  // The operands of a run of the same operator, left to right.
  static void collect(const Ast& a, AstOp op, std::vector<const Ast*>& out) {
    if (a.kind == AstKind::kBinary && a.op == op) {
      collect(*a.kids[0], op, out);
      collect(*a.kids[1], op, out);
    } else {
      out.push_back(&a);
    }
  }

  NodePtr call(const Ast& a) {
    static const Symbol kDeleted("DELETED"), kRecno("RECNO");
    if (a.name == kDeleted || a.name == kRecno) {
      if (!a.kids.empty()) throw SyntaxError(a.position, a.name.str() + "() takes no arguments");
      return std::make_unique<RecordInfoNode>(a.name == kDeleted);
    }
    const FunctionDef* def = findFunction(a.name);
    if (!def) throw SyntaxError(a.position, "unknown function " + a.name.str());
    if (options_.restricted && !isPermittedInLayouts(a.name))
      throw SyntaxError(a.position, "function " + a.name.str() + " is not allowed here");
    int n = static_cast<int>(a.kids.size());
    if (n < def->minArgs || (def->maxArgs >= 0 && n > def->maxArgs))
      throw SyntaxError(a.position, "wrong number of arguments for " + a.name.str());
    return std::make_unique<CallNode>(*def, compileAll(a.kids, 0));
  }

  // Evaluates a node whose operands are literals of types the operator accepts.
  // GCC 12 at -O1 takes the other alternatives of the folded value's variant for uninitialized.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
  static NodePtr fold(const Node& node) {
    static const Context none;
    static const std::shared_ptr<const Program> noProgram;
    BudgetScope scope(true);
    return std::make_unique<LiteralNode>(node.eval(State{none, nullptr, noProgram}));
  }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

  const CompileOptions& options_;
  std::vector<const std::vector<Symbol>*> frames_;  // parameter names, outermost first
};

}  // namespace

std::shared_ptr<Program> compileProgram(const Ast& ast, const CompileOptions& options) {
  auto program = std::make_shared<Program>();
  program->root = Compiler(options).compile(ast);
  return program;
}

Value runProgram(const std::shared_ptr<const Program>& program, const Context& context,
                 std::span<const Value> args) {
  Frame frame{args, nullptr};
  BudgetScope scope(true);
  return program->root->eval(State{context, &frame, program});
}

}  // namespace xbase
