/*
 * Lets the user pick fonts for six areas of the program, tries them on a sample text and saves
 * them together. The constructor copies the fonts from the global store into targets_; FONTPB
 * changes those copies, and the store stays as it was until SAVEPB. SAVEPB then works in a fixed
 * order: store, configuration file, open windows. The windows come last because their font methods
 * are called without arguments and have to find the new fonts elsewhere.
 */
#include "browse/font_dialog.h"

#include "browse/shell_child.h"
#include "browse/stored_fonts.h"
#include "framework/global_store.h"
#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/control.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/xbase/object_model.h"
#include "radio/messages.h"
#include "settings/config_file.h"
#include "settings/settings.h"

namespace browse {

namespace {
namespace font_dialog {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kBold = gui::control_rows::kBoldFont;

// The radio button names appear again in the constructor of DLGFONT_VO and in targets_; the three
// places must agree, or a button selects nothing or shows no font.
constexpr gui::ControlSpec kControls[] = {
    rows::radioGroup("FIELDSRBG", 100, {6, 6, 214, 92}, 2350, "Font for", {.font = kBold}),
    rows::radioButton(
        "CALLSIGNRB", 101, {13, 18, 200, 11}, 2348, "QSO Input: Callsign",
        {.style = gui::WS_TABSTOP | gui::WS_GROUP, .tooltip = "Set Font for Callsign field"}),
    rows::radioButton("OTHERFIELDSRB", 102, {13, 30, 200, 11}, 2349, "QSO Input: other fields",
                      {.tooltip = "Set Font for other fields"}),
    rows::radioButton("QSONOTIZENRB", 103, {13, 43, 200, 11}, 2458, "QSO Notizen",
                      {.tooltip = "Set Font for notes field"}),
    rows::radioButton("BBROWSERRB", 104, {13, 55, 200, 11}, 2358, "Browser",
                      {.tooltip = "Set Font for browser windows"}),
    rows::radioButton("PACKETRB", 105, {13, 67, 200, 11}, 2368, "Packet",
                      {.tooltip = "Set Font for Packet Radio Monitor"}),
    rows::radioButton("PACKETCLUSTERRB", 106, {13, 80, 200, 11}, 2389, "PacketCluster",
                      {.tooltip = "Set Font for Packet Cluster"}),
    rows::radioGroup("FONTRBG", 107, {6, 104, 214, 49}, 2352, "Font", {.font = kBold}),
    rows::control("SINGLELINEEDIT", "EXAMPLESLE", 108, {13, 116, 87, 16}, 0, "DL1ABC",
                  {.style = gui::ES_AUTOHSCROLL, .tooltip = "Font example"}),
    rows::control("VXFIXEDTEXT", "FONTFT", 109, {13, 135, 200, 11}, 0, {}, {.font = kBold}),
    rows::pushButton("FONTPB", 110, {106, 160, 54, 12}, 0, "&Font",
                     {.style = gui::WS_TABSTOP, .font = kBold, .tooltip = "Select Font"}),
    rows::pushButton("SAVEPB", 111, {166, 160, 54, 12}, 1433, "&Save",
                     {.style = gui::WS_TABSTOP, .font = kBold, .tooltip = "Save Fonts"}),
};
constexpr gui::LayoutSpec kLayout{.name = "DLGFONT_VO",
                                  .dlu = {225, 178},
                                  .textId = 2351,
                                  .caption = "Velmar Fonts",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedFontDialog{&kLayout};

// The windows told of new fonts, in order, with their font method.
struct Refresh {
  // Class by which the window is found among the shell's children.
  const char* windowClass;
  // Method called without arguments; a window lacking it is passed over.
  const char* method;
};
// Most windows take the browser font; the last four take the packet, cluster or notes font.
// CALLINPUT is absent because SAVEPB serves it separately, with two methods and one of its tab
// pages.
constexpr Refresh kRefreshTable[] = {
    {"LOGEDIT", "SETBBFONT"},        {"DOKUPDATE", "SETBBFONT"},
    {"SEARCHEDIT", "SETBBFONT"},     {"PREFIXUPDATE", "SETBBFONT"},
    {"SPREFIXUPDATE", "SETBBFONT"},  {"ZEIGERUPDATE", "SETBBFONT"},
    {"SYNONYMUPDATE", "SETBBFONT"},  {"ERSATZUPDATE", "SETBBFONT"},
    {"IOTAUPDATE", "SETBBFONT"},     {"DIGLISTEUPDATE", "SETBBFONT"},
    {"QSONOTIZUPDATE", "SETBBFONT"}, {"QSLIMAGEUPDATE", "SETBBFONT"},
    {"QSL_EINGANG", "SETBBFONT"},    {"QSL_SELECTALL", "SETBBFONT"},
    {"STATIONUPDATE", "SETBBFONT"},  {"MGDUPDATE", "SETBBFONT"},
    {"MGDFILEUPDATE", "SETBBFONT"},  {"DLDDIPLOM", "SETBBFONT"},
    {"DXCCDIPLOM", "SETBBFONT"},     {"DXCCDIPLOM5", "SETBBFONT"},
    {"DXCCDIPLOM9", "SETBBFONT"},    {"IOTADIPLOM", "SETBBFONT"},
    {"IOTADIPLOM9", "SETBBFONT"},    {"WACDIPLOM", "SETBBFONT"},
    {"WACDIPLOM5", "SETBBFONT"},     {"WAEDIPLOM", "SETBBFONT"},
    {"WASDIPLOM", "SETBBFONT"},      {"WASDIPLOM5", "SETBBFONT"},
    {"WAZDIPLOM", "SETBBFONT"},      {"WAZDIPLOM5", "SETBBFONT"},
    {"SHOWUSCOUNTIES", "SETBBFONT"}, {"SHOWIOTAS", "SETBBFONT"},
    {"PACKET", "SETPACKETFONT"},     {"PKTNEWDXCC", "SETCLUSTERFONT"},
    {"LE_NOTIZ", "SETQSONOTESFONT"}, {"SENOTIZ", "SETQSONOTESFONT"},
};

// A window that is not open is skipped, so the whole table can be run whatever the user has on
// screen.
void callIfPresent(gui::Window* shell, const char* windowClass, const char* method) {
  if (gui::Window* w = shellChild(shell, xbase::Symbol(windowClass)))
    xbase::sendIfPresent(*w, xbase::Symbol(method));
}

}  // namespace font_dialog
}  // namespace

// The weight is named in either case, italic just when set: size 8 in bold italic reads "MS Shell
// Dlg, 8, BOLD, Italic", and without both "MS Shell Dlg, 8, Normal".
std::string fontDescription(const settings::FontSpec& font) {
  std::string text =
      font.face + ", " + std::to_string(font.size) + ", " + (font.bold ? "BOLD" : "Normal");
  if (font.italic) text += ", Italic";
  return text;
}

DLGFONT_VO::DLGFONT_VO(gui::Window* owner) : gui::DataDialog(owner, &font_dialog::kLayout) {
  setIcon(framework::VELAICON());
  auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("FIELDSRBG"));
  if (!group) return;
  auto button = [this](const char* name) { return dynamic_cast<gui::RadioButton*>(control(name)); };
  // The values are keys, not positions: the notes button stands third but has "6". selected
  // compares them with the values in targets_.
  group->fillUsing({{button("CALLSIGNRB"), xbase::Value("1")},
                    {button("OTHERFIELDSRB"), xbase::Value("2")},
                    {button("QSONOTIZENRB"), xbase::Value("6")},
                    {button("BBROWSERRB"), xbase::Value("3")},
                    {button("PACKETRB"), xbase::Value("4")},
                    {button("PACKETCLUSTERRB"), xbase::Value("5")}});
}

xbase::Symbol DLGFONT_VO::className() const {
  static const xbase::Symbol name("DLGFONT_VO");
  return name;
}

// The order of the targets matters beyond this class: SAVEPB fills the array for PUTINIFONTS by
// index, so the first entry must stay the callsign font and the last the notes font. The order on
// screen is independent of it.
DLGFONT::DLGFONT(gui::Window* owner)
    : DLGFONT_VO(owner),
      targets_{{{"1", "CALLSIGNRB", "FONTQSOINCALL", {}},
                {"2", "OTHERFIELDSRB", "FONTQSOINOTHER", {}},
                {"3", "BBROWSERRB", "FONTBBROWSER", {}},
                {"4", "PACKETRB", "FONTPACKET", {}},
                {"5", "PACKETCLUSTERRB", "FONTPRCLUSTER", {}},
                {"6", "QSONOTIZENRB", "FONTQSONOTES", {}}}} {
  // Preselects the callsign, which matches targets_[0] shown at the end, so FONTPB has a target
  // before any button is clicked.
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("FIELDSRBG")))
    group->setValue(xbase::Value("1"));
  if (auto* sample = dynamic_cast<gui::Edit*>(control("EXAMPLESLE")))
    sample->setText(settings::definitions().DEF_CALL);
  for (Target& t : targets_) {
    // A key without a stored font leaves the target with its default font description.
    if (std::optional<settings::FontSpec> font = storeFont(t.storeKey)) t.font = *font;
    t.changed = false;
  }
  // Without a stored callsign font the sample keeps the font of its control and the description
  // stays as laid out.
  if (storeFont(targets_[0].storeKey)) showTarget(targets_[0]);
}

xbase::Symbol DLGFONT::className() const {
  static const xbase::Symbol name("DLGFONT");
  return name;
}

std::string DLGFONT::description() const {
  gui::Window* label = control("FONTFT");
  return label ? label->caption() : std::string();
}

// Reads the font back from the control's handle rather than from targets_, so it tells what the
// sample really uses. Empty when the control is missing or no font is known for the handle.
std::optional<settings::FontSpec> DLGFONT::sampleFont() const {
  auto* sample = dynamic_cast<gui::Control*>(control("EXAMPLESLE"));
  if (!sample) return std::nullopt;
  std::shared_ptr<const gui::Font> font = gui::fontOfHandle(sample->font());
  if (!font) return std::nullopt;
  return settings::FontSpec{font->face, font->pointSize, font->bold(), font->italic};
}

// Null when the group is missing, holds no string or holds a value without a target; the pointer
// leads into targets_, so changes through it last.
DLGFONT::Target* DLGFONT::selected() {
  auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("FIELDSRBG"));
  if (!group) return nullptr;
  const xbase::Value value = group->value();
  if (!value.isString()) return nullptr;
  for (Target& t : targets_)
    if (value.asString() == t.value) return &t;
  return nullptr;
}

void DLGFONT::showTarget(const Target& target) {
  if (gui::Window* label = control("FONTFT")) label->setCaption(fontDescription(target.font));
  if (auto* sample = dynamic_cast<gui::Control*>(control("EXAMPLESLE"))) {
    // The control is given a bare handle, so the font object is held in a member and outlasts this
    // call.
    sample_.emplace(guiFont(target.font));
    sample->setFont(sample_->handle(), true);
  }
}

// Runs for every button of the dialog. One whose name is in targets_ shows that target's font; the
// push buttons match none and get just the base class's handling.
void DLGFONT::buttonClick(gui::Window& button) {
  DLGFONT_VO::buttonClick(button);
  for (const Target& t : targets_)
    if (button.nameSymbol() == xbase::Symbol(t.button)) {
      showTarget(t);
      return;
    }
}

void DLGFONT::FONTPB() {
  // Emptied first, so that after a cancelled choice chosen_ does not still hold the font of an
  // earlier one.
  chosen_.reset();
  Target* target = selected();
  if (!target) return;
  // Opens on the target's present font, including a change not yet saved.
  gui::FontDialog chooser(
      this, {target->font.face, target->font.size, target->font.bold, target->font.italic});
  if (!chooser.show()) return;
  chosen_ = settings::FontSpec{chooser.font.face, chooser.font.pointSize, chooser.font.bold,
                               chooser.font.italic};
  // A size of zero or less is not taken over: chosen_ holds it, but the target and the sample stay
  // as they were.
  if (chosen_->size <= 0) return;
  // The configuration file holds Windows-1252: a face name it cannot hold would stop the save of
  // all six fonts, so the font is not taken.
  if (const std::string c = settings::unstorableCharacter(chosen_->face); !c.empty()) {
    gui::messageBox(
        this,
        lang::pick("Der Schriftname \"" + chosen_->face + "\" enth\u00e4lt das Zeichen \"" + c +
                       "\", das die Konfigurationsdatei nicht aufnehmen kann. "
                       "Bitte eine andere Schrift w\u00e4hlen.",
                   "The font name \"" + chosen_->face + "\" holds the character \"" + c +
                       "\", which the configuration file cannot hold. Please choose "
                       "another font."),
        lang::textOr(2351, "Velmar Fonts"), gui::MB_OK | gui::MB_ICONEXCLAMATION);
    return;
  }
  // Changes the dialog's copy alone; the flag tells SAVEPB to write it. Leaving without Save drops
  // it.
  target->font = *chosen_;
  target->changed = true;
  showTarget(*target);
}

void DLGFONT::SAVEPB() {
  // Untouched targets are not written, so a default font that merely stands in for an absent entry
  // does not get into the store.
  for (const Target& t : targets_)
    if (t.changed) framework::SETGLOBAL(xbase::Symbol(t.storeKey), settings::fontValue(t.font));
  std::array<settings::FontSpec, settings::kFontCount> fonts;
  // Read back from the store after the step above, so the file receives the new fonts and the
  // present values of the untouched ones. An absent entry goes in as a default FontSpec.
  for (std::size_t i = 0; i < fonts.size(); ++i)
    fonts[i] = storeFont(targets_[i].storeKey).value_or(settings::FontSpec{});
  // A failed write is reported but does not end the method: the store already has the new fonts,
  // so the windows are still refreshed and the dialog closes.
  if (const std::error_code failed = settings::PUTINIFONTS(fonts))
    gui::messageBox(this, radio::ERR_MSG(3882, settings::configurationPath(), failed.message()),
                    lang::textOr(2351, "Velmar Fonts"), gui::MB_OK | gui::MB_ICONEXCLAMATION);

  gui::Window* shell = owner();
  if (gui::Window* entry = shellChild(shell, xbase::Symbol("CALLINPUT"))) {
    // Holds the entry window for the whole block, since the methods sent to it could release it
    // while later lines still use it.
    std::shared_ptr<gui::Window> keep = entry->weak_from_this().lock();
    xbase::sendIfPresent(*entry, xbase::Symbol("SETQSOINFONT"));
    xbase::sendIfPresent(*entry, xbase::Symbol("SETBBFONT"));
    static const xbase::Symbol kPages("GETTABPAGES");
    // The access is tested before it is read, and an array with fewer than eight pages is passed
    // over, so an entry window without a notes page is left alone.
    if (xbase::hasAccess(*entry, kPages)) {
      const xbase::Value pages = xbase::get(*entry, kPages);
      if (pages.isArray() && pages.asArray().size() >= 8)
        if (auto* notes = pages.asArray().at(8).objectAs<xbase::Object>())
          xbase::sendIfPresent(*notes, xbase::Symbol("SETQSONOTESFONT"));
    }
  }
  for (const font_dialog::Refresh& r : font_dialog::kRefreshTable)
    font_dialog::callIfPresent(shell, r.windowClass, r.method);
  // Ends with 1 whether or not the file could be written.
  endDialog(1);
}

}  // namespace browse
