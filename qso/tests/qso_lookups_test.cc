// The page's look-ups on small tables: the prefix choice, the entity of a special callsign from
// LADXCC.DBF, the DOK name and district, club member lists and an entity picked on page 3.
#include "qso/qso_lookups.h"

#include "data/program_lists.h"
#include "data/ref_lists.h"
#include "data/reference_layouts.h"
#include "platform/gui/desktop.h"
#include "platform/gui/menus.h"
#include "platform/gui/test/driver.h"
#include "platform/os/sound.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/prefix_dialog.h"
#include "qso/qso_distance.h"
#include "qso/tests/engine_fixture.h"

namespace qso::testing {
namespace {

void makeTable(const std::string& path, const std::vector<table::FieldSpec>& fields,
               const std::vector<std::vector<Value>>& rows) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_TRUE(table::createTable(path, fields));
  table::WorkArea area;
  area.use(path, "", table::OpenOptions{false, false});
  for (const auto& row : rows) {
    ASSERT_TRUE(area.append());
    for (std::size_t i = 0; i < row.size(); ++i) area.fieldPut(int(i) + 1, row[i]);
  }
  area.close();
}

// dok.dbf with its order "dok".
void makeDokTable(const std::string& folder, const std::vector<std::vector<Value>>& rows) {
  makeTable(folder + "/dok.dbf", table::structureOf(data::dokDefinition()), rows);
  table::WorkArea area;
  area.use(folder + "/dok.dbf", "", table::OpenOptions{false, false});
  ASSERT_EQ(table::createOrders(area, "", {table::OrderSpec("dok", "DOK+DXCC")}),
            table::CreateResult::kOk);
  area.close();
}

// The page with the matrix rows the entity look-ups fill or clear recorded, not drawn.
class RowRecordingPage : public TABQSOIN {
 public:
  using TABQSOIN::TABQSOIN;
  void FIND_DDLZ(const std::string& key, int kind, bool beep) override {
    rows.push_back("find " + std::to_string(kind) + " " + key + (beep ? " beep" : ""));
  }
  void CLR_WORKED(int kind, const std::string& letter) override {
    rows.push_back("clear " + std::to_string(kind) + " '" + letter + "'");
  }
  std::vector<std::string> rows;
};

class Lookups : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    writeLog({});
  }
  std::shared_ptr<TABQSOIN> makePage(gui::Window& owner) override {
    auto page = gui::create<RowRecordingPage>(&owner);
    recorder_ = page.get();
    return page;
  }
  // LADXCC.DBF: the country table's layout.
  void writeEntities(const std::vector<std::vector<Value>>& entities) {
    std::vector<table::FieldSpec> fields = table::structureOf(data::lanLayout().definition);
    makeTable(scratch_ / "LADXCC.DBF", fields, entities);
  }
  // REF_LA, LAND, BREITE, LAENGE, ZEIT, CN, ZN, DXCC, ITU, WAE then OBLAST and OBLASTNAME.
  static std::vector<Value> entity(const char* dxcc, const char* land, const char* zone,
                                   const char* longitude, const char* latitude,
                                   const char* oblast = "", const char* oblastName = "") {
    std::vector<Value> row{Value(""),
                           Value(land),
                           Value(latitude),
                           Value(longitude),
                           Value("+2"),
                           Value("EU"),
                           Value(zone),
                           Value(dxcc),
                           Value("28"),
                           Value(dxcc),
                           Value(""),
                           Value(0),
                           Value(xbase::Date()),
                           Value(xbase::Date()),
                           Value(1),
                           Value(0),
                           Value(0),
                           Value(0),
                           Value(xbase::Date()),
                           Value(xbase::Date())};
    row.push_back(Value(oblast));
    row.push_back(Value(oblastName));
    return row;
  }
  std::vector<std::string>& rows() { return recorder_->rows; }
  RowRecordingPage* recorder_ = nullptr;
  gui::test::Driver driver_;
};

TEST_F(Lookups, PrefixChoiceOffersTheNonBlankParts) {
  page_->SETPREFIX("EA8");
  page_->SETOCALL("DL1ABC");
  page_->SETSUFFIX("      ");
  std::vector<std::string> offered;
  driver_.expectDialog(Symbol("DLGPREFIX"), [&](gui::DialogWindow& d) {
    auto& dialog = dynamic_cast<DLGPREFIX&>(d);
    for (int i = 0; i < dialog.list()->itemCount(); ++i)
      offered.push_back(dialog.list()->itemText(i));
    EXPECT_EQ(dialog.list()->selectedIndex(), 0);
    EXPECT_FALSE(dialog.control("PSHCANCEL")->isVisible());
    dialog.list()->selectItem(1);
    dialog.PSHOK();
  });
  std::string answer;
  driver_.run([&] { answer = page_->GETPREFIX(); });
  EXPECT_EQ(answer, "DL1ABC");
  EXPECT_EQ(offered, (std::vector<std::string>{"EA8", "DL1ABC"}));

  // Esc, with no Cancel button and an owner without CANCELPB, takes the highlighted entry.
  driver_.expectDialog(Symbol("DLGPREFIX"), [](gui::DialogWindow& d) { d.cancel(); });
  driver_.run([&] { answer = page_->GETPREFIX(); });
  EXPECT_EQ(answer, "EA8");

  driver_.expectDialog(Symbol("DLGPREFIX"), gui::test::Driver::postClose());
  driver_.run([&] { answer = page_->GETPREFIX(); });
  EXPECT_EQ(answer, "");
}

TEST_F(Lookups, PrefixDialogByNameAndDoubleClick) {
  Value made = xbase::createInstance(Symbol("DLGPREFIX"), {Value::checked(*window_)});
  auto* dialog = dynamic_cast<DLGPREFIX*>(made.asObject());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->systemMenu().findId(gui::SC_CLOSE), nullptr);  // no close box
  xbase::set(*dialog, Symbol("AUSWAHL"), Value("UA1,R1FJ,X"));
  EXPECT_EQ(dialog->list()->itemCount(), 3);
  xbase::send(*dialog, Symbol("SHOWCANCEL"));
  EXPECT_TRUE(dialog->control("PSHCANCEL")->isVisible());
  dialog->list()->selectItem(1);
  dialog->listBoxClick(*dialog->list());
  EXPECT_EQ(dialog->result(), 1);
  EXPECT_EQ(xbase::get(*dialog, Symbol("AUSWAHL")), Value("R1FJ"));
}

// The owner of a long pass: its CANCELPB stops it.
class PassWindow : public gui::Window {
 public:
  using gui::Window::Window;
  Symbol className() const override { return Symbol("PREFIXPASSWINDOW"); }
  int cancelled = 0;
};

TEST_F(Lookups, EscInThePrefixDialogCancelsTheOwnersPassAndTakesTheHighlightedPart) {
  xbase::defineClass<PassWindow>("PREFIXPASSWINDOW")
      .inherits("WINDOW")
      .method("CANCELPB", [](PassWindow& w) { ++w.cancelled; });
  auto pass = gui::create<PassWindow>(window_.get());
  auto dialog = gui::create<DLGPREFIX>(pass.get());
  dialog->setChoices(Value("DL1ABC,P"));
  driver_.expectDialog(Symbol("DLGPREFIX"), [](gui::DialogWindow& d) {
    d.dispatch(gui::Message{gui::WM_COMMAND, std::uint64_t(gui::IDCANCEL), 0});
  });
  driver_.run([&] { dialog->show(gui::SW_SHOW); });
  EXPECT_EQ(pass->cancelled, 1);
  EXPECT_EQ(dialog->result(), 1);
  EXPECT_EQ(dialog->choice(), "P");
}

TEST_F(Lookups, PrefixDialogPreselectsTheShorterOfTwoParts) {
  struct Case {
    std::vector<std::string> parts;
    int highlighted;
  };
  const Case cases[] = {{{"DL1ABC", "P"}, 1},       {{"PA", "DL1ABC"}, 0},
                        {{"DL1ABC", "DL2ABC"}, 0},  {{"EA8", "DL1ABC", "P"}, 0},
                        {{"DL1ABC   ", "MM  "}, 1}, {{"DL1ABC"}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parts.front());
    EXPECT_EQ(preselectedChoice(c.parts), c.highlighted);
  }
}

TEST_F(Lookups, EntityOfASpecialCallsign) {
  settings::VEL_DEFINITIONS& def = settings::definitions();
  def.DEF_SDXC = def.DEF_SWAZ = def.DEF_SWAE = true;
  def.DEF_BWAZ = true;
  writeEntities({entity("SV/A", "Mount Athos", "2", "24.3", "40.2"),
                 entity("UA9", "Asiatic Russia", "17", "60", "56", "SV", "Sverdlovsk"),
                 entity("CE9", "Antarctica", "12", "0", "0")});
  def.DEF_LOC = "JO62QM";
  def.DEF_EIGLG = 13.4;
  def.DEF_EIGBR = 52.5;
  page_->qsoValues.QSO_POINTS = 5;

  page_->FND_DXCC("SV/A");
  EXPECT_EQ(xbase::RTRIM(window_->shown["PUTLANDVAR"]), "Mount Athos");
  EXPECT_EQ(window_->shown["PUTWAZVAR"], "02");  // one digit becomes two
  EXPECT_EQ(window_->shown["PUTDXCCVAR"], "SV/A ");
  EXPECT_EQ(window_->shown["PUTWAEVAR"], "SV/A ");
  EXPECT_EQ(page_->analysis.ENTITY_TIME, "+2    ");
  EXPECT_FALSE(page_->analysis.OBLAST_SHOWN);
  EXPECT_DOUBLE_EQ(partnerLongitude(), 24.3);
  EXPECT_DOUBLE_EQ(partnerLatitude(), 40.2);
  EXPECT_GT(page_->qsoValues.QSO_POINTS, 1000);
  EXPECT_EQ(window_->shown["PUTQRBVAR"],
            xbase::PADL(std::to_string(page_->qsoValues.QSO_POINTS), 5));
  EXPECT_EQ(rows(), (std::vector<std::string>{"find 2 SV/A ", "find 3 02 beep", "find 10 SV/A "}));
  EXPECT_EQ(window_->calls.back(), "SETSELMAPS 1");

  // A region of the entity goes into the DOK field; a DOK look-up finding nothing keeps it.
  page_->FND_DXCC("UA9");
  EXPECT_TRUE(page_->analysis.OBLAST_SHOWN);
  EXPECT_EQ(xbase::RTRIM(window_->text("QSO_DOK_VAR")), "SV");
  EXPECT_EQ(xbase::RTRIM(window_->shown["PUTDOKVAR"]), "Sverdlovsk");
  page_->DOK_SRCH();
  EXPECT_EQ(xbase::RTRIM(window_->shown["PUTDOKVAR"]), "Sverdlovsk");
  EXPECT_EQ(window_->shown["PUTDSVAR"], "   ");

  // No position and no locator: no distance.
  page_->FND_DXCC("CE9");
  EXPECT_EQ(window_->shown["PUTQRBVAR"], "     ");
  EXPECT_EQ(window_->shown["PUTBEAMVAR"], "   °(   )");
  EXPECT_EQ(page_->qsoValues.QSO_POINTS, 0);

  // Unknown entity: blank displays; neither the points nor the position of the station
  // before stay.
  page_->FND_DXCC("UA9");
  rows().clear();
  page_->FND_DXCC("XX9");
  EXPECT_EQ(window_->shown["PUTLANDVAR"], xbase::PADR("Unknown/Unbekannt", 30));
  EXPECT_EQ(window_->shown["PUTWAZVAR"], "  ");
  EXPECT_EQ(window_->shown["PUTTIMEVAR"], "     ");
  EXPECT_EQ(page_->qsoValues.QSO_POINTS, 0);
  EXPECT_EQ(partnerLongitude(), 0);
  EXPECT_EQ(rows(), (std::vector<std::string>{"clear 2 ' '", "clear 3 ' '", "clear 10 ' '"}));
}

TEST_F(Lookups, MissingEntityTableShowsUnknown) {
  page_->FND_DXCC("DL");
  EXPECT_EQ(xbase::RTRIM(window_->shown["PUTLANDVAR"]), "Unknown/Unbekannt");
}

TEST_F(Lookups, DokNameAndDistrict) {
  makeDokTable(scratch_.str(), {{Value("B01"), Value("Berlin-Mitte"), Value("DL"), Value("D")},
                                {Value("B01"), Value("Bern"), Value("HB"), Value("X")}});
  struct Case {
    const char *dok, *dxcc, *name, *district;
  };
  const Case cases[] = {
      {"B01", "DL", "Berlin-Mitte", "D  "},
      {"B01", "DLDM", "Berlin-Mitte", "D  "},
      {"B01", "HB", "Bern", "X  "},
      {"B01", "OE", "", "   "},
      {"", "DL", "", "   "},
  };
  for (const Case& c : cases) {
    window_->edit("QSO_DOK_VAR").setTextValue(c.dok);
    window_->shown["PUTDXCCVAR"] = c.dxcc;
    window_->shown["PUTDOKVAR"] = "stale";
    page_->DOK_SRCH();
    EXPECT_EQ(xbase::RTRIM(window_->shown["PUTDOKVAR"]), c.name) << c.dok << c.dxcc;
    EXPECT_EQ(window_->shown["PUTDSVAR"], c.district) << c.dok << c.dxcc;
    // A DOK unknown there keeps the operator's text.
    EXPECT_EQ(xbase::RTRIM(window_->text("QSO_DOK_VAR")), c.dok);
  }
}

TEST_F(Lookups, MemberListsAddTheirTextsInListOrder) {
  const std::vector<table::FieldSpec> member{{"NR", 'C', 6, 0},
                                             {"CALL", 'C', 10, 0},
                                             {"NAME", 'C', 15, 0},
                                             {"DOK", 'C', 12, 0},
                                             {"BEMERKUNG", 'C', 30, 0}};
  makeTable(scratch_ / "MemberFiles/CLUBA.DBF", member,
            {{Value("17"), Value("DL1ABC"), Value("Hans"), Value("B01"), Value("founder")}});
  makeTable(scratch_ / "MemberFiles/CLUBB.DBF", member,
            {{Value("4711"), Value("DL1ABC"), Value("Johann"), Value(""), Value("")}});
  makeTable(scratch_ / "MemberFiles/CLUBC.DBF", member,
            {{Value("99"), Value("DL1ABC"), Value(""), Value(""), Value("")}});
  makeDokTable(scratch_.str(), {{Value("B01"), Value("Berlin-Mitte"), Value("DL"), Value("D")}});
  const std::vector<table::FieldSpec> registry{
      {"FILE_NAME", 'C', 20, 0}, {"MEMBERTEXT", 'C', 20, 0}, {"TO_FIELD", 'C', 1, 0},
      {"COPY_NAME", 'C', 1, 0},  {"COPY_DOK", 'C', 1, 0},    {"COPY_REM", 'C', 1, 0},
      {"COPY_NBR", 'C', 1, 0},   {"TONE", 'C', 1, 0},        {"SEARCH_MEM", 'C', 1, 0}};
  makeTable(scratch_ / "MEMBRDAT.DBF", registry,
            {{Value("CLUBA.DBF"), Value("Club A"), Value("1"), Value(""), Value("X"), Value("X"),
              Value("X"), Value(""), Value("X")},
             {Value("MISSING.DBF"), Value("Gone"), Value("1"), Value(""), Value(""), Value(""),
              Value(""), Value(""), Value("X")},
             {Value("CLUBB.DBF"), Value("Club B"), Value("1"), Value("X"), Value(""), Value(""),
              Value("X"), Value("X"), Value("X")},
             {Value("CLUBC.DBF"), Value(""), Value("C"), Value(""), Value(""), Value(""),
              Value("X"), Value(""), Value("X")}});
  data::FILLMGDARRAY();
  ASSERT_EQ(data::GAMEMBERFILES().size(), 3u);
  settings::definitions().DEF_SRCHSOUND = 48;
  window_->shown["PUTDXCCVAR"] = "DL";
  window_->edit("QSO_BEM_VAR").setTextValue("met at HAM");

  page_->SETOCALL("DL1ABC");
  page_->SRCH_MGD();
  EXPECT_EQ(xbase::RTRIM(window_->text("QSO_BEM_VAR")), "met at HAM,Club A:17,founder,Club B:4711");
  EXPECT_EQ(xbase::RTRIM(window_->text("QSO_NAME_VAR")), "Johann");
  EXPECT_EQ(xbase::RTRIM(window_->text("QSO_DOK_VAR")), "B01");
  EXPECT_EQ(xbase::RTRIM(window_->shown["PUTDOKVAR"]), "Berlin-Mitte");
  EXPECT_EQ(window_->awardPage->awards[2], "99");

  // A call in no list changes nothing.
  window_->edit("QSO_BEM_VAR").setTextValue("");
  page_->SETOCALL("DL1AB");
  page_->SRCH_MGD();
  EXPECT_EQ(xbase::RTRIM(window_->text("QSO_BEM_VAR")), "");
}

TEST(MemberRules, TargetsAndEmptyTexts) {
  data::MemberFile file;
  file.memberText = "";
  file.toField = "1";
  file.copyNbr = "X";
  MemberForm form;
  const Member member{"12", "Anna", "A01", "note"};
  applyMember(file, member, form);
  EXPECT_EQ(form.remarks, "");  // no text, no number either
  file.memberText = "DIG";
  applyMember(file, member, form);
  EXPECT_EQ(form.remarks, "DIG:12");
  file.toField = "2";
  file.copyNbr = " ";
  applyMember(file, member, form);
  EXPECT_EQ(form.special, "DIG");
  file.toField = "3";
  file.copyNbr = "X";
  applyMember(file, member, form);
  EXPECT_EQ(form.dig, "12");
  file.toField = "O";
  applyMember(file, member, form);
  EXPECT_EQ(form.awards[14], "12");
}

TEST_F(Lookups, EntityPickedOnTheAdditionalPage) {
  settings::definitions().DEF_SDXC = true;
  page_->SETQSOADDVAL(xbase::Array{Value("Canary Islands AF-004"), Value("33"), Value("AF"),
                                   Value("0"), Value("36"), Value("EA8"), Value("EA8"),
                                   Value("-15.5"), Value("28.1")});
  EXPECT_EQ(window_->shown["PUTLANDVAR"], "Canary Islands AF-004");
  EXPECT_EQ(window_->text("QSO_IOTA_VAR"), "AF004");
  EXPECT_EQ(window_->calls.front(), "PUTIOTA AF004");
  EXPECT_EQ(window_->shown["PUTDXCCVAR"], "EA8");
  EXPECT_DOUBLE_EQ(partnerLongitude(), -15.5);
  EXPECT_EQ(rows(), (std::vector<std::string>{"find 2 EA8", "clear 3 ' '"}));

  // No island reference of the entity's continent: the IOTA field is left alone.
  window_->edit("QSO_IOTA_VAR").setTextValue("");
  page_->SETQSOADDVAL(xbase::Array{Value("Sardinia EU-024"), Value("15"), Value("AF"), Value("0"),
                                   Value("28"), Value("IS"), Value("IS"), Value("9"), Value("40")});
  EXPECT_EQ(window_->text("QSO_IOTA_VAR"), "     ");
}

}  // namespace
}  // namespace qso::testing
