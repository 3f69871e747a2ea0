#include <gtest/gtest.h>

#include <string>

#include "framework/controls/calcsle.h"
#include "framework/controls/inlinecalcsle.h"
#include "framework/controls/popupcalc.h"
#include "framework/controls/tests/field_fixture.h"
#include "platform/gui/event_loop.h"

namespace framework::testing {
namespace {

class CalculatorTest : public FieldTest {
 protected:
  // Presses the popup's keys: digits, ".", operators, "S" root, "I" reciprocal, "C" clear.
  static void press(POPUPCALC& calc, std::string_view keys) {
    for (char k : keys) {
      if (k >= '0' && k <= '9')
        calc.digit(k - '0');
      else if (k == '.')
        calc.BDOT();
      else if (k == 'C')
        calc.BCLEAR();
      else
        calc.DOOPERATION(k);
    }
  }
};

TEST_F(CalculatorTest, ThePopupComputesStrictlyLeftToRight) {
  struct Case {
    const char* start;
    const char* keys;
    const char* display;
  };
  const Case cases[] = {
      {"12.5", "3", "12.53"},  // the entry is open at opening
      {"12.5", "3+3", "3"},     {"", "", "0.0"},
      {"0", "", "0."},          {"0", "5", "0.5"},
      {"", "C2+3=", "5."},      {"", "C2+3===", "9."},
      {"", "C10-3==", "3."},    {"", "C2+3*4=", "20."},
      {"", "C200+10%", "220."}, {"", "C50%200=", "100."},
      {"", "C2^10=", "1024."},  {"", "C9S", "3."},
      {"", "C1/0=", "Error"},   {"", "C1/3=", "0.3333333333333333"},
      {"", "C0-0.5=", "-0.5"},  {"", "C00", "0"},
      {"", "C05", "05"},        {"", "C.", "0."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " / " + c.keys);
    auto calc = gui::create<POPUPCALC>(dialog_.get(), xbase::Value(std::string(c.start)));
    press(*calc, c.keys);
    EXPECT_EQ(calc->display(), c.display);
    calc->destroy();
  }
}

TEST_F(CalculatorTest, AnErrorIgnoresOperatorsUntilADigitOrClear) {
  auto calc = gui::create<POPUPCALC>(dialog_.get(), xbase::Value(std::string()));
  press(*calc, "C1/0=");
  calc->dispatch({gui::WM_CHAR, 'c', 1});
  EXPECT_EQ(calc->display(), "Error");
  press(*calc, "7");
  EXPECT_EQ(calc->display(), "7");
  calc->destroy();
}

TEST_F(CalculatorTest, MemoryAndSaveExit) {
  auto calc = gui::create<POPUPCALC>(dialog_.get(), xbase::Value(std::string()));
  press(*calc, "C5");
  calc->memory('+');
  EXPECT_EQ(calc->memoryText(), "M=          5.");
  press(*calc, "C");
  calc->BMEMRECALL();
  EXPECT_EQ(calc->display(), "          5.");
  press(*calc, "C4*5");
  calc->SAVEEXITBUTTON();
  EXPECT_EQ(calc->SEXPORT, "20.");
  calc->destroy();
}

TEST_F(CalculatorTest, ThePopupRestoresTheNumberSettingsItChanged) {
  xbase::FixedGuard fixed(true);
  xbase::ScientificGuard scientific(true);
  xbase::DecimalsGuard decimals(4);
  auto calc = gui::create<POPUPCALC>(dialog_.get(), xbase::Value(std::string("1")));
  press(*calc, "C1/3=");
  EXPECT_FALSE(xbase::settings().fixedDecimals);
  calc->destroy();
  EXPECT_TRUE(xbase::settings().fixedDecimals);
  EXPECT_TRUE(xbase::settings().scientific);
  EXPECT_EQ(xbase::settings().decimals, 4);
}

class InlineCalcTest : public CalculatorTest {
 protected:
  std::shared_ptr<INLINECALCSLE> inlineField(double value) {
    auto f = field<INLINECALCSLE>();
    f->setFieldSpec('N', 10, 2);
    f->setValue(xbase::Value(value));
    f->setFocus();
    driver_.drain();
    return f;
  }
  void type(INLINECALCSLE& f, std::string_view keys) {
    for (char k : keys) {
      f.dispatch({gui::WM_CHAR, std::uint64_t(k), 0});
      driver_.drain();
    }
  }
};

TEST_F(InlineCalcTest, OperatorsComputeInTheFieldAndEnterEvaluatesOnce) {
  auto f = inlineField(12);
  type(*f, "+3");
  EXPECT_TRUE(driver_.pressKey(gui::VK_RETURN));
  EXPECT_EQ(f->textValue(), "     15.00");
  EXPECT_DOUBLE_EQ(f->value().asNumber(), 15);
  EXPECT_TRUE(f->hasFocus());
  EXPECT_TRUE(driver_.pressKey(gui::VK_RETURN));
  EXPECT_FALSE(f->hasFocus());
}

TEST_F(InlineCalcTest, RepeatedEqualsDoubleTheResult) {
  auto f = inlineField(0);
  f->setSelection({0, f->textLength()});
  type(*f, "2+3=");
  EXPECT_EQ(f->textValue(), "      5.00");
  type(*f, "=");
  EXPECT_EQ(f->textValue(), "      7.00");
  type(*f, "=");
  EXPECT_EQ(f->textValue(), "     14.00");
}

TEST_F(InlineCalcTest, DivisionByZeroShowsZeroAndIgnoresOperators) {
  auto f = inlineField(0);
  f->setSelection({0, f->textLength()});
  type(*f, "10/0=");
  EXPECT_EQ(f->textValue(), "      0.00");
  EXPECT_DOUBLE_EQ(f->value().asNumber(), 0);
  EXPECT_TRUE(f->registers().LCALCERROR);
  type(*f, "%,");  // nothing
  EXPECT_EQ(f->textValue(), "      0.00");
}

TEST_F(InlineCalcTest, AReadOnlyFieldOpensNoCalculator) {
  auto f = field<CALCSLE>();
  f->setFieldSpec('N', 10, 2);
  f->READONLY(true);
  f->dispatch({gui::WM_LBUTTONDBLCLK, 0, 0});  // a modal dialog here would fail the driver
  EXPECT_EQ(driver_.find(xbase::Symbol("POPUPCALC")), nullptr);
}

TEST_F(InlineCalcTest, TheContextCommandOpensThePopupAndSaveExitSetsTheValue) {
  auto f = field<CALCSLE>();
  f->setFieldSpec('N', 10, 2);
  f->setValue(xbase::Value(12.0));
  driver_.expectDialog(xbase::Symbol("POPUPCALC"), [](gui::DialogWindow& w) {
    auto& calc = dynamic_cast<POPUPCALC&>(w);
    calc.DOOPERATION('*');
    calc.digit(2);
    calc.SAVEEXITBUTTON();
  });
  f->dispatch({gui::WM_COMMAND, 22568, 0});
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_EQ(f->textValue(), "     24.00");
  EXPECT_TRUE(f->modified());
}

}  // namespace
}  // namespace framework::testing
