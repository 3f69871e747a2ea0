// An evaluation stopped over its budget is reported through the error box, whose own loop paints
// grids and runs timers: what runs there is no part of the stopped evaluation.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/xbase/error_handler.h"
#include "platform/xbase/expression.h"

namespace xbase {
namespace {

TEST(EvaluationBudget, WhatRunsWhileTheStopIsReportedHasABudgetOfItsOwn) {
  const Value block = Expression::compile("{|n| LEN(REPLICATE('x', n))}").evaluate({});
  std::vector<Value> whileReported;
  std::vector<Error> reported;
  setErrorBoxHook([&](const Error& error) {
    reported.push_back(error);
    const Value n(1000.0);
    whileReported.push_back(block.eval(std::span(&n, 1)));
  });
  const Value memo(std::string(524 * 1024, 'x'));
  std::string text = "LEN(STRTRAN(memo,'x','y'))";
  for (int call = 1; call < 100; ++call) text += "+LEN(STRTRAN(memo,'x','y'))";
  const Expression costly = Expression::compile(text, {.parameters = {Symbol("memo")}});
  EXPECT_THROW(costly.evaluate({}, std::span(&memo, 1)), RuntimeError);
  setErrorBoxHook(nullptr);

  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].description, "Expression too costly: evaluation stopped");
  // A block evaluated there (a grid's column) runs as it would at any other time.
  ASSERT_EQ(whileReported.size(), 1u);
  EXPECT_EQ(whileReported[0].asNumber(), 1000);
}

}  // namespace
}  // namespace xbase
