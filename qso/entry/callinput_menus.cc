// The entry window's station, IOTA and county choice menus: the context menus of the IOTA,
// US-state and US-county fields, the events that open the list windows by class name, and the
// operations through which the lists write the choice back.
#include <array>
#include <memory>

#include "framework/controls/slebackground.h"
#include "platform/gui/menu_rows.h"
#include "platform/gui/message_box.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"

namespace qso {

namespace {

using xbase::Symbol;
using xbase::Value;
using C = CALLINPUT;

using gui::MenuRow;
using namespace gui::menu_rows;

// The captions are built in: they stay English in a German interface.
constexpr MenuRow kCountyMenu[] = {
    popup(88, 0, "&Main", "_MAIN"),
    entry(89, 0, "&Show Counties", "_SHOWCOUNTIES"),
    entry(90, 0, "Show &All Counties", "_SHOWALLCOUNTIES"),
    end(),
};

// The seven continent events must match the names defineMenuMembers builds from kContinents, for
// example _SHOWIOTAEU from EU. An event renamed here without that change would find no method.
constexpr MenuRow kIotaMenu[] = {
    popup(1174, 0, "&Main", "_MAIN"),
    entry(1175, 0, "S&how IOTA", "_SHOWIOTADXCC"),
    entry(1176, 0, "Show A&F IOTAs", "_SHOWIOTAAF"),
    entry(1177, 0, "Show &AN IOTAs", "_SHOWIOTAAN"),
    entry(1178, 0, "Show A&S IOTAs", "_SHOWIOTAAS"),
    entry(1179, 0, "Show &EU IOTAs", "_SHOWIOTAEU"),
    entry(1180, 0, "Show &NA IOTAs", "_SHOWIOTANA"),
    entry(1181, 0, "Show &OC IOTAs", "_SHOWIOTAOC"),
    entry(1182, 0, "Show SA &IOTAs", "_SHOWIOTASA"),
    end(),
};

// Despite its name this is the county menu: it is filled from kCountyMenu. The class name it
// reports is the one it is registered under in defineMenuMembers, and the two must stay equal.
class SPECIALFIELDMENU : public gui::Menu {
 public:
  SPECIALFIELDMENU() { gui::buildMenu(*this, kCountyMenu); }
  Symbol className() const override {
    static const Symbol name("SPECIALFIELDMENU");
    return name;
  }
};

class IOTAFIELDMENU : public gui::Menu {
 public:
  IOTAFIELDMENU() { gui::buildMenu(*this, kIotaMenu); }
  Symbol className() const override {
    static const Symbol name("IOTAFIELDMENU");
    return name;
  }
};

void warningBeep() {
  gui::messageBeep(gui::MB_ICONWARNING);
}

// A list window of class `className` made by name with the entry window's owner as its owner;
// NIL when the class is not there.
Value makeList(C& w, const char* className) {
  const Symbol name(className);
  // Checked first because the list classes are found by name at run time, and the caller is to get
  // NIL rather than a failed creation.
  if (!xbase::isClassName(name)) return {};
  gui::Window* owner = w.owner();
  Value made = xbase::createInstance(name, {owner ? owner->value() : Value()});
  auto* list = made.objectAs<gui::Window>();
  // An instance that is not a window is treated like a missing class, so a caller that receives a
  // value other than NIL can rely on having a window.
  return list ? list->value() : Value();
}

// Does nothing when the list is NIL or has no such method. That lets the operations below send
// their filter calls without testing whether makeList succeeded.
void tellList(const Value& list, const char* method, std::initializer_list<Value> args = {}) {
  if (auto* w = list.objectAs<gui::Window>()) xbase::sendIfPresent(*w, Symbol(method), args);
}

// Gives the list a reference back to the entry window, through which it can hand over the chosen
// row. The assign is looked up first, since a list class need not have one.
void setCaller(const Value& list, C& w) {
  if (auto* l = list.objectAs<gui::Window>())
    if (xbase::hasAssign(*l, Symbol("SETCALLINPUT")))
      xbase::set(*l, Symbol("SETCALLINPUT"), w.value());
}

void showList(const Value& list) {
  if (auto* l = list.objectAs<gui::Window>()) l->show(gui::SW_SHOWNORMAL);
}

// Open means that the reference yields a window object, whether or not it is visible. The CLEAR
// operations registered below empty the references.
bool isOpen(const Value& list) {
  return list.objectAs<gui::Window>() != nullptr;
}

// The station, antenna and transceiver lists differ only in their reference and class.
void showEquipment(C& w, Value& ref, const char* className, bool byQrg) {
  // A second request beeps and leaves the open list with the filter it already has; `byQrg` has no
  // effect then.
  if (isOpen(ref)) {
    warningBeep();
    return;
  }
  ref = makeList(w, className);
  if (!isOpen(ref)) return;
  setCaller(ref, w);
  // The filter is set before the list is shown, so it does not first appear with unfiltered rows.
  // With `byQrg` the filter gets the trimmed text of GETQRGVAR.
  if (byQrg)
    tellList(ref, "SETRIGFILTERQRG", {Value(xbase::ALLTRIM(w.GETQRGVAR()))});
  else
    tellList(ref, "SETRIGFILTERNOTEMPTY");
  showList(ref);
}

void focusField(C& w, int position) {
  if (framework::SLEBACKGROUND* field = w.entryField(position)) field->setFocus();
}

constexpr std::array<const char*, 7> kContinents = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};

}  // namespace

void CALLINPUT::_SHOWRIG(bool byQrg) {
  showEquipment(*this, lists.oRigList, "SHOWRIGS", byQrg);
}

void CALLINPUT::_SHOWANT(bool byQrg) {
  showEquipment(*this, lists.oAntList, "SHOWANTS", byQrg);
}

void CALLINPUT::_SHOWTX(bool byQrg) {
  showEquipment(*this, lists.oTxList, "SHOWTXS", byQrg);
}

void CALLINPUT::showIotaContinent(const std::string& continent) {
  if (isOpen(lists.oIotaList)) {
    warningBeep();
    return;
  }
  // If the class is missing this stores NIL, the three calls below do nothing, and the next
  // request tries again.
  lists.oIotaList = makeList(*this, "SHOWIOTAS");
  tellList(lists.oIotaList, "SETIOTAFILTERCONT", {Value(continent)});
  setCaller(lists.oIotaList, *this);
  showList(lists.oIotaList);
}

void CALLINPUT::_SHOWIOTADXCC() {
  const std::string dxcc = QSO_DXCC_VAR ? QSO_DXCC_VAR->textValue() : std::string();
  // Shares its reference with showIotaContinent, so one IOTA list at most is open, whichever menu
  // entry asked for it. A DXCC field holding nothing but blanks beeps as well, since there is no
  // entity to filter by.
  if (isOpen(lists.oIotaList) || xbase::ALLTRIM(dxcc).empty()) {
    warningBeep();
    return;
  }
  lists.oIotaList = makeList(*this, "SHOWIOTAS");
  const std::string continent = QSO_CONTINENT_VAR ? QSO_CONTINENT_VAR->textValue() : "";
  // Both the entity and the continent are passed. TRIM takes off trailing blanks only, so a
  // leading blank in the DXCC text reaches the list.
  tellList(lists.oIotaList, "SETIOTAFILTERDXCC", {Value(xbase::TRIM(dxcc)), Value(continent)});
  setCaller(lists.oIotaList, *this);
  showList(lists.oIotaList);
}

void CALLINPUT::_SHOWCOUNTIES() {
  // Unlike the other lists, an open county list is reused: it gets a new filter instead of a beep.
  if (!isOpen(lists.oCountyList)) {
    lists.oCountyList = makeList(*this, "SHOWUSCOUNTIES");
    setCaller(lists.oCountyList, *this);
  }
  // Normalised before it becomes the filter: a field holding "tx " filters by "TX". A blank field
  // beeps, and a list that is already open keeps its present filter.
  const std::string state = xbase::UPPER(xbase::TRIM(entryText(kFieldUsState)));
  if (state.empty()) {
    warningBeep();
    return;
  }
  tellList(lists.oCountyList, "SETSTATEFILTER", {Value(state)});
  tellList(lists.oCountyList, "HIDESLE");
  showList(lists.oCountyList);
  // Sent last, once the list is on screen, so that the focus ends up in its rows.
  tellList(lists.oCountyList, "FOCUSTOBROWSER");
}

void CALLINPUT::_SHOWALLCOUNTIES() {
  if (!isOpen(lists.oCountyList)) {
    lists.oCountyList = makeList(*this, "SHOWUSCOUNTIES");
    setCaller(lists.oCountyList, *this);
  }
  // The same window serves both county commands, so this has to undo what _SHOWCOUNTIES set: the
  // state filter is removed and the part hidden by HIDESLE is shown again.
  tellList(lists.oCountyList, "CLEARSTATEFILTER");
  tellList(lists.oCountyList, "SHOWSLE");
  showList(lists.oCountyList);
}

// The caller decides whether the focus moves. The three operations below have no such choice and
// put the focus into the field they fill.
void CALLINPUT::PUTIOTA(const std::string& iota, bool focus) {
  setEntryText(kFieldIota, iota);
  if (focus) focusField(*this, kFieldIota);
}

void CALLINPUT::PUTUSSTATE(const std::string& text) {
  setEntryText(kFieldUsState, text);
  focusField(*this, kFieldUsState);
}

void CALLINPUT::PUTUSCOUNTY(const std::string& text) {
  setEntryText(kFieldUsCounty, text);
  focusField(*this, kFieldUsCounty);
}

void CALLINPUT::PUTSPECIAL(const std::string& text) {
  setEntryText(kFieldSpezial, text);
  focusField(*this, kFieldSpezial);
}

// The two menu classes are registered along with the window's members, so they can be created by
// name as soon as the window class is defined.
void defineMenuMembers(xbase::ClassDef<CALLINPUT>& def) {
  xbase::defineClass<SPECIALFIELDMENU>("SPECIALFIELDMENU").inherits("MENU").constructor<>();
  xbase::defineClass<IOTAFIELDMENU>("IOTAFIELDMENU").inherits("MENU").constructor<>();

  // The names ending in N and Y fix the argument to false and true, for callers that can name an
  // operation but pass it nothing.
  def.method("_SHOWRIG", &C::_SHOWRIG)
      .method("_SHOWRIGN", [](C& w) { w._SHOWRIG(false); })
      .method("_SHOWRIGY", [](C& w) { w._SHOWRIG(true); })
      .method("_SHOWANT", &C::_SHOWANT)
      .method("_SHOWANTN", [](C& w) { w._SHOWANT(false); })
      .method("_SHOWANTY", [](C& w) { w._SHOWANT(true); })
      .method("_SHOWTX", &C::_SHOWTX)
      .method("_SHOWTXN", [](C& w) { w._SHOWTX(false); })
      .method("_SHOWTXY", [](C& w) { w._SHOWTX(true); })
      .method("_SHOWIOTADXCC", &C::_SHOWIOTADXCC)
      .method("_SHOWCOUNTIES", &C::_SHOWCOUNTIES)
      .method("_SHOWALLCOUNTIES", &C::_SHOWALLCOUNTIES);
  // Each handler holds its own copy of the code, because it runs long after this loop has ended.
  // For "AF" the method _SHOWIOTAAF calls showIotaContinent("AF").
  for (const char* continent : kContinents)
    def.method(std::string("_SHOWIOTA") + continent,
               [code = std::string(continent)](C& w) { w.showIotaContinent(code); });

  // The CLEAR operations drop the reference without closing the window. Until one runs, isOpen can
  // still find the old list and a new request beeps. For PUTIOTA, a focus argument that is missing
  // or not logical counts as false.
  def.method("CLEARRIG", [](C& w) { w.lists.oRigList = Value(); })
      .method("CLEARANT", [](C& w) { w.lists.oAntList = Value(); })
      .method("CLEARTX", [](C& w) { w.lists.oTxList = Value(); })
      .method("CLEARIOTA", [](C& w) { w.lists.oIotaList = Value(); })
      .method("CLEARUSCOUNTY", [](C& w) { w.lists.oCountyList = Value(); })
      .method("PUTANT", &C::PUTANT)
      .method("PUTTX", &C::PUTTX)
      .method("PUTIOTA", [](C& w, std::string iota,
                            Value focus) { w.PUTIOTA(iota, focus.isLogic() && focus.asLogic()); })
      .method("PUTUSSTATE", &C::PUTUSSTATE)
      .method("PUTUSCOUNTY", &C::PUTUSCOUNTY)
      .method("PUTSPECIAL", &C::PUTSPECIAL)
      .access("GETQRGVAR", [](C& w) { return w.GETQRGVAR(); });
}

}  // namespace qso
