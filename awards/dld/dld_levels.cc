/*
 * Builds and fills the dialog that shows which DLD levels and pins a number of confirmed DOKs
 * reaches. A compile-time function produces the control table, and the constructor replaces some
 * captions with texts of the interface language. showDldLevels is the way in: it turns the counter
 * text into a number, creates the dialog, has SETDLDOK mark the levels and pins and SETCRITERIA
 * enter the criteria, and only then shows it. The same setters are also registered by name with
 * the class registry.
 */
#include "awards/dld/dld_levels.h"

#include <algorithm>

#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"

namespace awards {

namespace {
namespace dld_levels {

using namespace gui::control_rows;

// Blue marks the box titles and the cells that are filled at run time; fixed captions keep the
// default colour.
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;
constexpr std::string_view kLevelNames[] = {"DLD100", "DLD200", "DLD300", "DLD400", "DLD500",
                                            "DLD600", "DLD700", "DLD800", "DLD900", "DLD1000"};
// This array, kLevelCells, kLevelCaptions and kLevelY run in step: index i belongs to level 100 *
// (i + 1). Index 4 gives DLD500TEXT, DLD500OK, "DLD 500" and y 67. A change to one needs the same
// change in the others.
constexpr std::string_view kLevelTexts[] = {"DLD100TEXT", "DLD200TEXT", "DLD300TEXT", "DLD400TEXT",
                                            "DLD500TEXT", "DLD600TEXT", "DLD700TEXT", "DLD800TEXT",
                                            "DLD900TEXT", "DLD1000TEXT"};
constexpr std::string_view kLevelCells[] = {"DLD100OK", "DLD200OK", "DLD300OK", "DLD400OK",
                                            "DLD500OK", "DLD600OK", "DLD700OK", "DLD800OK",
                                            "DLD900OK", "DLD1000OK"};
constexpr std::string_view kLevelCaptions[] = {"DLD 100", "DLD 200", "DLD 300", "DLD 400",
                                               "DLD 500", "DLD 600", "DLD 700", "DLD 800",
                                               "DLD 900", "DLD 1000"};
constexpr int kLevelY[] = {18, 30, 43, 55, 67, 80, 92, 104, 116, 129};

// Each height equals the distance to the next entry of kLevelY, so the rows touch without gap or
// overlap: row 1 starts at 30 and is 13 high, row 2 starts at 43. Change the two together.
constexpr int height(int i) {
  return i == 1 || i == 4 || i == 8 ? 13 : 12;
}
// Colour 0 means none was given and leaves textColor at its default. Black, which is also 0,
// therefore cannot be requested explicitly.
constexpr gui::ControlSpec text(std::string_view name, int id, gui::Rect dlu,
                                std::string_view caption = {}, std::uint32_t colour = 0) {
  gui::ControlSpec c = control("VXFIXEDTEXT", name, id, dlu, 0, caption, {.style = gui::SS_LEFT});
  if (colour) c.textColor = colour;
  return c;
}
constexpr gui::ControlSpec box(std::string_view name, int id, gui::Rect dlu,
                               std::string_view caption) {
  return groupBox(name, id, dlu, 0, caption, {.font = kBoldFont, .textColor = kBlue});
}

// The id of each control is 100 plus its index, which the loop and the single assignments both
// keep. The 36 entries are 2 boxes, 10 level captions, 10 level cells and 14 further controls; an
// added control needs a larger array as well.
constexpr std::array<gui::ControlSpec, 36> controls() {
  std::array<gui::ControlSpec, 36> c{box("DLDGB", 100, {6, 6, 74, 141}, "DL-Diplome"),
                                     box("DLDNADELGB", 101, {86, 6, 107, 43}, "Nadeln")};
  for (int i = 0; i < 10; ++i) {
    c[std::size_t(2 + i)] =
        text(kLevelTexts[i], 102 + i, {13, kLevelY[i], 40, height(i)}, kLevelCaptions[i]);
    c[std::size_t(12 + i)] =
        text(kLevelCells[i], 112 + i, {53, kLevelY[i], 20, height(i)}, {}, kBlue);
  }
  c[22] = text("DLDNADELLTEXT", 122, {93, 18, 73, 12}, "Leistungsnadel");
  c[23] = text("DLDNADELETEXT", 123, {93, 30, 73, 13}, "Ehrennadel");
  c[24] = text("DLDNADELLOK", 124, {166, 18, 20, 12}, {}, kBlue);
  c[25] = text("DLDNADELEOK", 125, {166, 30, 20, 13}, {}, kBlue);
  c[26] = box("DLDCRITERIAGB", 126, {86, 55, 107, 68}, "Criteria");
  c[27] = text("DLDBANDTEXT", 127, {93, 67, 47, 13}, "Band:");
  c[28] = text("DLDMODETEXT", 128, {93, 80, 47, 12}, "Mode:");
  c[29] = text("DLDDATE1TEXT", 129, {93, 92, 47, 12}, "Start date:");
  c[30] = text("DLDDATE2TEXT", 130, {93, 104, 47, 12}, "End date:");
  c[31] = text("DLDBANDVAR", 131, {140, 67, 46, 13}, {}, kBlue);
  c[32] = text("DLDMODEVAR", 132, {140, 80, 46, 12}, {}, kBlue);
  c[33] = text("DLDDATE1VAR", 133, {140, 92, 46, 12}, {}, kBlue);
  c[34] = text("DLDDATE2VAR", 134, {140, 104, 46, 12}, {}, kBlue);
  c[35] = pushButton("DLDPBOK", 135, {126, 129, 67, 18}, 0, "&OK",
                     {.style = gui::WS_TABSTOP | gui::BS_DEFPUSHBUTTON, .font = kBoldFont});
  return c;
}

// Evaluated at compile time into static storage, so the layout below can refer to it for the whole
// run.
constexpr auto kControls = controls();
constexpr gui::LayoutSpec kLayout{.name = "dldDiplomAW_vo",
                                  .dlu = {202, 156},
                                  .caption = "DLD Awards",
                                  .font = kDialogFont,
                                  .controls = kControls};

const gui::ListedLayouts kListedDldLevels{&kLayout};

}  // namespace dld_levels
}  // namespace

// Level i needs 100 * (i + 1) confirmed, the limit included: 499 reaches indexes 0 to 3, and 500
// adds index 4. Since the limits rise, the reached levels always form an unbroken run from the
// start.
std::array<bool, 10> dldLevels(std::uint32_t confirmed) {
  std::array<bool, 10> reached{};
  for (std::size_t i = 0; i < reached.size(); ++i) reached[i] = confirmed >= 100 * (i + 1);
  return reached;
}

const gui::LayoutSpec& dldLevelLayout() {
  return dld_levels::kLayout;
}

DLDDIPLOMAW::DLDDIPLOMAW(gui::Window* owner) : AwardDialogLayout(owner, dld_levels::kLayout) {
  setCaption(lang::textOr(1912, "DLD Awards"));
  const std::pair<const char*, int> texts[] = {{"DLDGB", 1913},         {"DLDNADELGB", 1914},
                                               {"DLDCRITERIAGB", 1915}, {"DLDNADELLTEXT", 1916},
                                               {"DLDNADELETEXT", 1917}, {"DLDDATE1TEXT", 1918},
                                               {"DLDDATE2TEXT", 1919}};
  // The caption already set from the layout serves as the fallback. "Band:", "Mode:" and the level
  // captions are not in the list and stay the same in each language.
  for (const auto& [name, id] : texts)
    if (gui::Window* c = control(name)) c->setCaption(lang::textOr(id, c->caption()));
}

xbase::Symbol DLDDIPLOMAW::className() const {
  static const xbase::Symbol name("DLDDIPLOMAW");
  return name;
}

void DLDDIPLOMAW::SETDLDOK(std::uint32_t confirmed) {
  const std::array<bool, 10> reached = dldLevels(confirmed);
  for (std::size_t i = 0; i < reached.size(); ++i)
    if (gui::Window* c = control(dld_levels::kLevelCells[i])) c->setCaption(reached[i] ? "OK" : "");
  // Indexes 4 and 9 are the levels 500 and 1000. Unlike the level cells, the pin cells are only
  // ever set and not cleared here; showDldLevels creates a new dialog per call, so they start out
  // empty.
  if (reached[4]) SETPERFSTICKEROK();
  if (reached[9]) SETHONORSTICKEROK();
}

void DLDDIPLOMAW::SETCRITERIA(const std::string& band, const std::string& mode,
                              const std::string& from, const std::string& to) {
  // The pointers refer to the caller's strings and are used only within this call, which saves
  // copying the four texts.
  const std::pair<const char*, const std::string*> cells[] = {
      {"DLDBANDVAR", &band}, {"DLDMODEVAR", &mode}, {"DLDDATE1VAR", &from}, {"DLDDATE2VAR", &to}};
  for (const auto& [name, value] : cells)
    if (gui::Window* c = control(name)) c->setCaption(*value);
}

void DLDDIPLOMAW::SETPERFSTICKEROK() {
  if (gui::Window* c = control("DLDNADELLOK")) c->setCaption("OK");
}

void DLDDIPLOMAW::SETHONORSTICKEROK() {
  if (gui::Window* c = control("DLDNADELEOK")) c->setCaption("OK");
}

void showDldLevels(gui::Window& owner, const std::string& confirmed, const std::string& band,
                   const std::string& mode, const std::string& from, const std::string& to) {
  // Clamped while still a double, because converting a negative value to an unsigned type is
  // undefined. "-3" becomes 0, and 70000 becomes 65535, which still reaches all ten levels.
  const double n = std::clamp(xbase::VAL(confirmed), 0.0, 65535.0);
  auto dialog = gui::create<DLDDIPLOMAW>(&owner);
  // Both setters run before show, so the dialog first appears with its cells already filled.
  dialog->SETDLDOK(static_cast<std::uint32_t>(n));
  dialog->SETCRITERIA(band, mode, from, to);
  dialog->show(gui::SW_SHOWNORMAL);
}

void registerDldLevelClasses() {
  using D = DLDDIPLOMAW;
  // SETDLDOK takes a double here and raises negative numbers to 0 before the unsigned conversion.
  // DLDPBOK, which closes the dialog, has the same name as the OK button in the control table;
  // keep the two alike.
  xbase::defineClass<D>("DLDDIPLOMAW")
      .inherits("DATADIALOG")
      .factory([](gui::Window* owner) { return gui::create<D>(owner).get(); })
      .method("SETDLDOK", [](D& d, double n) { d.SETDLDOK(std::uint32_t(std::max(0.0, n))); })
      .method("SETCRITERIA", [](D& d, std::string band, std::string mode, std::string from,
                                std::string to) { d.SETCRITERIA(band, mode, from, to); })
      .method("SETPERFSTICKEROK", &D::SETPERFSTICKEROK)
      .method("SETHONORSTICKEROK", &D::SETHONORSTICKEROK)
      .method("DLDPBOK", &D::DLDPBOK);
}

}  // namespace awards
