/*
 * Describes three windows as compile-time tables of controls and builds thin window classes from
 * them. Small helpers turn repeated kinds of control into table entries, the entries form an
 * array, and a layout ties the array to a size, caption and font. Each constructor hands its
 * layout to its base class or to a gui::Layout it owns. defineRefreshLayouts registers layouts and
 * classes under their names and supplies the factories that turn loosely typed arguments into
 * constructor calls, so it has to run before anything looks them up by name.
 */
#include "maintenance/layouts/refresh_layouts.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/messages.h"
#include "platform/xbase/class_registry.h"

namespace maintenance {
namespace {
namespace refresh_layouts {

using namespace gui::control_rows;
constexpr auto kTab = gui::WS_TABSTOP;

// An option box of the refresh window; `off` greys it from the start.
constexpr gui::ControlSpec option(std::string_view name, int id, int x, int y, int textId,
                                  std::string_view caption, std::string_view tip,
                                  bool off = false) {
  // The size is fixed at 115 by 11 dialog units, so a caption has to fit that width. A greyed box
  // keeps its tab stop: DXCCCB gets WS_TABSTOP alone, WAECB gets WS_TABSTOP and WS_DISABLED, and
  // Windows passes over a disabled control until it is enabled.
  return checkBox(name, id, {x, y, 115, 11}, textId, caption,
                  {.style = kTab | (off ? gui::WS_DISABLED : 0u), .tooltip = tip});
}

// WS_GROUP on the frame ends the group of the controls listed before it, so arrow keys do not run
// from one box into the next.
constexpr gui::ControlSpec frame(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view caption) {
  return groupBox(name, id, dlu, textId, caption, {.style = gui::WS_GROUP, .font = kBoldFont});
}

// A counter text of the progress line.
constexpr gui::ControlSpec counter(std::string_view name, int id, gui::Rect dlu,
                                   std::string_view caption, std::uint32_t align) {
  // The alignment is the whole style: a counter gets no tab stop, since it only shows text.
  return control("VXFIXEDTEXT", name, id, dlu, 0, caption, {.style = align, .font = kBoldFont});
}

// Ids run from 100 to 142 without repeats but not in table order: FIELDSLB is 142 and stands
// between 133 and 134, so take a new id from the highest number, not from the last entry. The
// columns start at x 6 and 138 and are 128 wide, so the right one ends at 266, level with the log
// file frame. COMPLETERB carries WS_GROUP and OVERWRITERB does not, which makes them one radio
// group; an entry with WS_GROUP between them would split it.
constexpr gui::ControlSpec kRefreshControls[] = {
    // The shipped texts 1933 and 927 name other things; these frames keep their own captions.
    frame("LOGFILEGB", 100, {6, 4, 260, 30}, 0, "Log file"),
    edit("SLEBACKGROUND", "LOGFILESLE", 101, {13, 15, 190, 13},
         {.style = kTab | gui::ES_AUTOHSCROLL, .tooltip = "Logfile name"}),
    pushButton("BROWSEPB", 102, {208, 15, 52, 13}, 0, "&Browse",
               {.style = kTab, .font = kBoldFont, .tooltip = "Search a Logfile"}),
    frame("CNTRYGB", 103, {6, 38, 128, 96}, 2327, "Country information"),
    option("DXCCCB", 104, 13, 50, 0, "DXCC", "DXCC"),
    option("WAECB", 105, 13, 63, 0, "WAE (Worked all Europe)", "Worked all Europe", true),
    option("ZONECB", 106, 13, 76, 0, "Zone (Worked all Zones)", "CQ Zone", true),
    option("ITUCB", 107, 13, 89, 0, "ITU Zone", "ITU Zone", true),
    option("CNCB", 108, 13, 102, 0, "Continent", "Continent", true),
    option("WPXCB", 109, 13, 115, 0, "WPX", "Worked Prefix", true),
    frame("VARIOUSGB", 110, {138, 38, 128, 96}, 2328, "Various fields"),
    option("RIGCB", 111, 145, 50, 0, "RIG", "Station description"),
    option("ANTTXCB", 112, 145, 63, 0, "ANT + TX", "Antenna description"),
    option("BANDCB", 113, 145, 76, 0, "Band/Frequency", "Band/Frequency"),
    option("QSLMGRCB", 114, 145, 89, 0, "Copy QSL-Manager",
           "QSL-Manager (copy from remarks field)"),
    option("DISCB", 115, 145, 102, 0, "District", "District (DOK)"),
    option("DIGCB", 116, 145, 115, 0, "DIG", "Diplom Interessen Gemeinschaft"),
    frame("CALLBOOKGB", 117, {6, 138, 128, 30}, 0, "Callbook CD Information"),
    option("CALLBOOKCB", 118, 13, 151, 0, "Use Callbook CD", "Copy data from Callbook CD"),
    frame("FIELDSGB", 119, {6, 172, 128, 74}, 921, "Fields"),
    option("NAMECB", 120, 13, 184, 0, "Name", "Operator Name", true),
    option("QTHCB", 121, 13, 196, 0, "QTH", "Location", true),
    option("LOCATORCB", 122, 13, 208, 0, "Locator", "Locator", true),
    option("USSTATECB", 123, 13, 220, 0, "US State, US County", "Only US (US State and County)",
           true),
    option("QSLMGRCDCB", 124, 13, 232, 0, "QSL-Manager", "QSL Manager from Callbook", true),
    radioGroup("REPLACERBG", 125, {6, 250, 128, 38}, 0, "Replace mode",
               {.style = gui::WS_GROUP, .font = kBoldFont}),
    radioButton("COMPLETERB", 126, {13, 261, 115, 11}, 2325, "Complete fields",
                {.style = kTab | gui::WS_GROUP | gui::WS_DISABLED,
                 .tooltip = "Replace data if fields are empty"}),
    radioButton("OVERWRITERB", 127, {13, 273, 115, 11}, 2326, "Overwrite fields",
                {.style = gui::WS_DISABLED, .tooltip = "Overwrite existing data"}),
    frame("MGDGB", 128, {138, 138, 128, 40}, 2359, "Mitgliederdatei"),
    option("INCMGDCB", 129, 145, 150, 2405, "Include Mitgliederdatei",
           "Read data from membership files"),
    option("OVERWRITEMGDCB", 130, 145, 163, 2406, "Overwrite field", "Overwrite destination field",
           true),
    frame("QSODATAFONTGB", 131, {138, 182, 128, 106}, 2523, "Change QSO data font type to"),
    checkBox("QSODATALOWERCB", 132, {145, 194, 56, 11}, 2524, "Kleinschreibung",
             {.style = kTab, .tooltip = "Change QSO data into lower case"}),
    checkBox("QSODATAUPPERCB", 133, {203, 194, 58, 11}, 2525, "Großschreibung",
             {.style = kTab, .tooltip = "Change QSO data into upper case"}),
    listBox("FIELDSLB", 142, {145, 207, 115, 77},
            {.style = kTab | gui::WS_BORDER | gui::WS_VSCROLL | gui::LBS_MULTIPLESEL |
                      gui::LBS_NOTIFY | gui::LBS_NOINTEGRALHEIGHT}),
    groupBox("GROUPBOX6", 134, {6, 290, 200, 24}, 0, ""),
    counter("QSONRFT", 138, {12, 301, 30, 10}, "QSO #", gui::SS_LEFT),
    counter("QSONR", 139, {44, 301, 40, 10}, "", gui::SS_RIGHT),
    counter("QSONROF", 141, {86, 301, 8, 10}, "/", gui::SS_CENTER),
    counter("QSONRMAX", 140, {96, 301, 40, 10}, "", gui::SS_RIGHT),
    groupBox("GROUPBOX7", 136, {210, 290, 56, 24}, 0, ""),
    pushButton("STARTPB", 135, {213, 299, 50, 13}, 0, "&Start",
               {.style = kTab, .font = kBoldFont, .tooltip = "Start Logbook refresh"}),
    pushButton("CANCELPB", 137, {148, 299, 52, 13}, 0, "&Cancel",
               {.style = kTab | gui::WS_DISABLED,
                .font = kBoldFont,
                .tooltip = "Stop the refresh after the current QSO"}),
};

// The size encloses the outermost frames: the right column ends at 266 of 272 units and the lowest
// boxes at 290 + 24 = 314 of 318. A control placed beyond that needs a larger dlu.
constexpr gui::LayoutSpec kRefreshLayout{.name = "RefreshLogfile_vo",
                                         .dlu = {272, 318},
                                         .textId = 2344,
                                         .caption = "Refresh Logfile fields",
                                         .font = kDialogFont,
                                         .controls = kRefreshControls};

// The value fields in bold, the callsign's as the others'.
constexpr auto kAddDxccControls =
    browse::entityChooserControls("REFRESHLOGADDDXCCBRW", kBoldFont, kBoldFont);

constexpr gui::LayoutSpec kAddDxccLayout{.name = "RefreshLogAddDxcc_vo",
                                         .dlu = {385, 152},
                                         .caption = "QSO Import additional DXCCs",
                                         .font = kDialogFont,
                                         .controls = kAddDxccControls};

// Used by MODEFT alone. That text is 12 units high instead of 10 and starts 2 units above its
// label, so both end at y 46.
constexpr gui::FontSpec kModeFont{
    .face = "Microsoft Sans Serif", .points = 10, .weight = gui::FW_BOLD};

// In an xBase picture "!" turns a letter into upper case, and textLimit caps the entry at 16
// characters. MODEFT starts out blank and has to be filled by whoever opens the window.
// BS_DEFPUSHBUTTON makes Enter press OKPB.
constexpr gui::ControlSpec kQrgControls[] = {
    fixedText("QRGFT", 100, {6, 6, 148, 10}, 2331, "Enter correct frequency"),
    edit("SINGLELINEEDIT", "QRGSLE", 101, {6, 18, 90, 12},
         {.style = kTab | gui::ES_AUTOHSCROLL,
          .font = kBoldFont,
          .picture = "!!!!!!!!!!!!!!!!",
          .textLimit = 16,
          .tooltip = "Frequency"}),
    fixedText("LOGGEDMODEFT", 102, {6, 36, 62, 10}, 0, "Logged MODE:"),
    fixedText("MODEFT", 103, {70, 34, 84, 12}, 0, "", {.font = kModeFont}),
    pushButton("CANCELPB", 104, {6, 56, 50, 14}, 0, "&Cancel", {.style = kTab, .font = kBoldFont}),
    pushButton("OKPB", 105, {104, 56, 50, 14}, 0, "&OK",
               {.style = kTab | gui::BS_DEFPUSHBUTTON, .font = kBoldFont}),
};

constexpr gui::LayoutSpec kQrgLayout{.name = "RefreshLogQrg_vo",
                                     .dlu = {160, 76},
                                     .textId = 2330,
                                     .caption = "Logfile: QRG invalid",
                                     .font = kDialogFont,
                                     .controls = kQrgControls};

// Shared by the two constructors that do not go through EntityChooser.
void decorate(gui::Window& w, std::string_view className, const std::string& caption) {
  w.setCaption(caption);
  // The label's symbol is the class name, so it has to be spelled as className() returns it.
  w.setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol(className), caption));
  w.setIcon(framework::VELAICON());
}

// Adapts the untyped argument list of the class registry to the four-argument constructors. T must
// accept owner, id, server and extra in this order.
template <class T>
auto windowFactory() {
  return [](gui::Window* owner, xbase::Value id, xbase::Value server, xbase::Value extra) {
    // An argument that is no object, or an object of another type, becomes a null server instead
    // of an error; the window class then decides what to do without one.
    auto* db = server.isObject() ? dynamic_cast<table::DbServer*>(server.asObject()) : nullptr;
    // An id that is not a number becomes 0. The returned pointer does not own the window: the
    // handle from gui::create ends with this statement, so another reference has to keep the
    // window alive.
    return gui::create<T>(owner, id.isNumber() ? int(id.asNumber()) : 0, db, std::move(extra))
        .get();
  };
}

}  // namespace refresh_layouts
}  // namespace

// The layouts sit in an unnamed namespace, so these three accessors are the way to them from other
// files. They are static constants, so the references stay valid for the whole run.
const gui::LayoutSpec& refreshLogLayout() {
  return refresh_layouts::kRefreshLayout;
}
const gui::LayoutSpec& refreshAddDxccLayout() {
  return refresh_layouts::kAddDxccLayout;
}
const gui::LayoutSpec& refreshQrgLayout() {
  return refresh_layouts::kQrgLayout;
}

// The base receives the layout's address first, so layout() can already be asked for the caption
// in the body.
REFRESHLOGFILE_VO::REFRESHLOGFILE_VO(gui::Window* owner, int /*id*/, table::DbServer* /*server*/,
                                     xbase::Value /*extra*/)
    : framework::DTAWINDOW(owner, &refresh_layouts::kRefreshLayout) {
  refresh_layouts::decorate(*this, "REFRESHLOGFILE_VO", layout().caption());
}

// The symbol is built on the first call and reused afterwards. The same spelling is used in
// defineRefreshLayouts; change both together, here and in the other two classes.
xbase::Symbol REFRESHLOGFILE_VO::className() const {
  static const xbase::Symbol name("REFRESHLOGFILE_VO");
  return name;
}

// The chooser base does all the work: it gets the layout, the server, which may be null, and the
// class name that the other windows pass to decorate.
REFRESHLOGADDDXCC_VO::REFRESHLOGADDDXCC_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                                           xbase::Value /*extra*/)
    : browse::EntityChooser(owner, refresh_layouts::kAddDxccLayout, server, "REFRESHLOGADDDXCC_VO",
                            xbase::Symbol("REFRESHLOGSETADDDXCC")) {}

xbase::Symbol REFRESHLOGADDDXCC_VO::className() const {
  static const xbase::Symbol name("REFRESHLOGADDDXCC_VO");
  return name;
}

// This base class is given no layout, so the window owns one. As a member, layout_ is built after
// the base, which it needs because it is handed the window itself.
REFRESHLOGQRG_VO::REFRESHLOGQRG_VO(gui::Window* owner)
    : framework::DLGWINDOW(owner, true), layout_(*this, refresh_layouts::kQrgLayout) {
  refresh_layouts::decorate(*this, "REFRESHLOGQRG_VO", layout_.caption());
  // With no layout in the base class, the window takes its size from the layout here.
  setSize(layout_.designSize());
}

xbase::Symbol REFRESHLOGQRG_VO::className() const {
  static const xbase::Symbol name("REFRESHLOGQRG_VO");
  return name;
}

void defineRefreshLayouts() {
  // registerLayout gets references to the static constants, not to loop copies.
  for (const gui::LayoutSpec* l : {&refresh_layouts::kRefreshLayout,
                                   &refresh_layouts::kAddDxccLayout, &refresh_layouts::kQrgLayout})
    gui::registerLayout(*l);
  xbase::defineClass<REFRESHLOGFILE_VO>("REFRESHLOGFILE_VO")
      .inherits("DTAWINDOW")
      .factory(refresh_layouts::windowFactory<REFRESHLOGFILE_VO>());
  // The registered parent is DTAWINDOW although the C++ base is browse::EntityChooser; code that
  // asks the registry for the ancestry sees only the registered name.
  xbase::defineClass<REFRESHLOGADDDXCC_VO>("REFRESHLOGADDDXCC_VO")
      .inherits("DTAWINDOW")
      .factory(refresh_layouts::windowFactory<REFRESHLOGADDDXCC_VO>());
  // The constructor takes just the owner, so windowFactory with its four arguments does not fit
  // and this class has a factory of its own.
  xbase::defineClass<REFRESHLOGQRG_VO>("REFRESHLOGQRG_VO")
      .inherits("DLGWINDOW")
      .factory([](gui::Window* owner) { return gui::create<REFRESHLOGQRG_VO>(owner).get(); });
}

}  // namespace maintenance
