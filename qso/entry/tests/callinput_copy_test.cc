// Values of an earlier QSO copied into the form under the copy switches, and the worked searches
// run again after their settings changed, with an open QSL matrix refreshed.
#include <gtest/gtest.h>

#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/entry/side_pages.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/entry/tests/matrix_rows.h"
#include "qso/qso_data_page.h"

namespace qso::testing {
namespace {

class CopyTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    open();
    for (int item = 1; item <= 26; ++item) values_.add(Value("V" + std::to_string(item)));
  }
  Value call(const char* name, std::initializer_list<Value> args = {}) {
    return xbase::send(*window, Symbol(name), args);
  }
  // FILL_PFCOPY by name with the items in `on` switched on, `count` switches long.
  void switches(std::initializer_list<int> on, bool copyOn, bool emptyOnly, int count = 26) {
    xbase::Array flags(count);
    for (int i = 1; i <= count; ++i) flags.at(i) = Value(false);
    for (int item : on) flags.at(item) = Value(true);
    call("FILL_PFCOPY", {Value(flags), Value(copyOn), Value(emptyOnly)});
  }
  std::string field(int position) { return xbase::TRIM(window->entryText(position)); }
  TABQSODIPLFIELDS& awards() { return *dynamic_cast<TABQSODIPLFIELDS*>(window->tabPage(10)); }
  std::string award(int n) { return xbase::TRIM(awards().award(n)); }

  xbase::Array values_;
};

TEST_F(CopyTest, NothingIsCopiedWhileCopyingIsOff) {
  call("PUTPREVIOUSQSODATA", {Value(values_)});  // before any switch was set
  switches({1, 2, 12}, false, false);
  call("PUTPREVIOUSQSODATA", {Value(values_)});
  EXPECT_EQ(field(kFieldName), "");
  EXPECT_EQ(field(kFieldQth), "");
  EXPECT_EQ(award(1), "");
}

TEST_F(CopyTest, EachItemReachesItsTargetUnderItsOwnSwitch) {
  // Items 1..11 and their entry fields; 12.. are award fields 1..
  const std::pair<int, int> targets[] = {
      {1, kFieldName},    {2, kFieldQth},      {3, kFieldLocator},  {4, kFieldDok},
      {5, kFieldSpezial}, {6, kFieldQslMgr},   {7, kFieldRemarks},  {8, kFieldDig},
      {9, kFieldIota},    {10, kFieldUsState}, {11, kFieldUsCounty}};
  xbase::Array values(26);
  const char* texts[] = {"Hans", "Bonn", "JO30",  "G01", "X",    "W1ABC",
                         "rem",  "123",  "EU005", "NY",  "Kings"};
  for (int i = 1; i <= 26; ++i)
    values.at(i) = Value(i <= 11 ? texts[i - 1] : "A" + std::to_string(i));
  awards().setAward(5, "keep");
  switches({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, true, false);
  call("PUTPREVIOUSQSODATA", {Value(values)});
  for (const auto& [item, position] : targets) {
    SCOPED_TRACE(item);
    EXPECT_EQ(field(position), texts[item - 1]);
  }
  EXPECT_EQ(award(1), "A12");
  EXPECT_EQ(award(5), "keep");  // item 16 is off

  // Replacing: an earlier QSO without a name clears the name.
  values.at(1) = Value("");
  switches({1}, true, false);
  call("PUTPREVIOUSQSODATA", {Value(values)});
  EXPECT_EQ(field(kFieldName), "");
  EXPECT_EQ(field(kFieldQth), "Bonn");
}

TEST_F(CopyTest, OnlyEmptyTargetsTakeAValueWhenSoSwitched) {
  window->setEntryText(kFieldName, "   ");
  window->setEntryText(kFieldQth, "Paris");
  awards().setAward(1, "X1");
  switches({1, 2, 12, 13}, true, true);
  call("PUTPREVIOUSQSODATA", {Value(values_)});
  EXPECT_EQ(field(kFieldName), "V1");  // blanks count as empty
  EXPECT_EQ(field(kFieldQth), "Paris");
  EXPECT_EQ(award(1), "X1");
  EXPECT_EQ(award(2), "V13");
}

TEST_F(CopyTest, ShortAndLongSwitchListsUseTheirFirst26Elements) {
  switches({1, 11}, true, false, 11);
  EXPECT_TRUE(window->prevCopy.aPrevCopyFields[10]);
  for (int i = 11; i < 26; ++i) EXPECT_FALSE(window->prevCopy.aPrevCopyFields[i]) << i;

  switches({26, 27, 30}, true, false, 30);
  EXPECT_TRUE(window->prevCopy.aPrevCopyFields[25]);
  EXPECT_FALSE(window->prevCopy.aPrevCopyFields[0]);
  call("PUTPREVIOUSQSODATA", {Value(values_)});
  EXPECT_EQ(award(15), "V26");
  EXPECT_EQ(field(kFieldName), "");
}

// Stands in for the QSL matrix window: records its refresh steps.
class MatrixStandIn : public gui::Window, public QslMatrixLink {
 public:
  using gui::Window::Window;
  Symbol className() const override { return Symbol("QSLMATRIX"); }
  gui::Window& window() override { return *this; }
  void takeFields(const Fields&) override {}
  void PUTCALL(const std::string&) override {}
  void SETBUTTON() override {}
  void DXCCPB() override {}
  void CAPTINIT() override { steps.push_back("CAPTINIT"); }
  void CREATE_QSLMATRIXBRW() override { steps.push_back("CREATE_QSLMATRIXBRW"); }
  void FINDIT() override { steps.push_back("FINDIT"); }
  void CLEARIT() override {}
  std::vector<std::string> steps;
};

TEST_F(CopyTest, RefreshRebuildsTheGridSearchesWithoutTheModeGateAndRefreshesTheMatrix) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_SMODE = false;
  d.DEF_SDXC = d.DEF_SDOK = true;
  TABQSOIN& page = *dynamic_cast<TABQSOIN*>(window->tabPage(1));
  page.CREATE_QSOINBRW();
  markAllWorked(page);
  window->QSO_DXCC_VAR->setTextValue("DL   ");
  window->QSO_DOK_VAR->setTextValue("");

  call("REFRESHQSOIN");  // no matrix window open: no other window is touched
  const std::string blank(matrixRow(page, "DOK").size(), ' ');
  ASSERT_FALSE(blank.empty());
  EXPECT_EQ(matrixRow(page, "DOK"), blank);   // rebuilt, and an empty DOK is not searched
  EXPECT_NE(matrixRow(page, "DXCC"), blank);  // searched in the empty log: new
  EXPECT_EQ(matrixRow(page, "DXCC").find('W'), std::string::npos);

  auto matrix = gui::create<MatrixStandIn>(shell.get());
  shell->REGISTERCHILD(*matrix);
  call("REFRESHQSOIN");
  EXPECT_EQ(matrix->steps, (std::vector<std::string>{"CAPTINIT", "CREATE_QSLMATRIXBRW", "FINDIT"}));
  shell->UNREGISTERCHILD(*matrix);
}

}  // namespace
}  // namespace qso::testing
