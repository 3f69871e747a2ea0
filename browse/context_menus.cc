/*
 * Describes five context menus as constant row tables and makes each menu class from its table. A
 * macro writes the constructor, which hands the rows to buildMenu, and className, so a new menu
 * needs a table here, a macro line and a class in the header.
 */
#include "browse/context_menus.h"

#include "platform/gui/menu_rows.h"

namespace browse {

namespace {

using gui::MenuRow;
using namespace gui::menu_rows;

constexpr MenuRow kPlain[] = {
    popup(1471, 0, "&Main", "_MAIN"),
    entry(1472, 1802, "Farben", "_BROWSERCOLOR"),
    end(),
};

// The county items have no text number: they stay English in a German interface.
constexpr MenuRow kCounty[] = {
    popup(2991, 0, "&Main", "_MAIN"),
    entry(2992, 1802, "Farben", "_BROWSERCOLOR"),
    separator(),
    entry(2994, 0, "&Show Counties", "_SHOWCOUNTIES"),
    entry(2995, 0, "Show &All Counties", "_SHOWALLCOUNTIES"),
    end(),
};

// The ids leave a gap where the separator stands: 5901, then 5903.
constexpr MenuRow kPostpone[] = {
    popup(5900, 0, "&Main", "_MAIN"),
    entry(5901, 1802, "Farben", "_BROWSERCOLOR"),
    separator(),
    entry(5903, 2371, "&Save selected QSO", "_SAVEPOSTPONEDQSO"),
    entry(5904, 2372, "Save &all QSOs", "_SAVEPOSTPONEDQSOS"),
    end(),
};

// Text 1802 labels this item as in the plain menu, but the event differs, so the same label leads
// to the matrix colours.
constexpr MenuRow kMatrix[] = {
    popup(1486, 0, "Main", "_MAIN"),
    entry(1487, 1802, "Farben", "_BRWQSLMATRIXCOLOR"),
    end(),
};

constexpr MenuRow kMatrixMode[] = {
    popup(1814, 0, "Main", "_MAIN"),
    entry(1815, 1802, "Farben", "_BRWQSLMATRIXCOLOR"),
    separator(),
    entry(1817, 0, "Modes", "_QSLMATRIXMODES"),
    end(),
};

}  // namespace

// #Class turns the class name into the symbol's text, so className follows the C++ name exactly;
// the symbol is made once, on the first call.
#define BROWSE_CONTEXT_MENU(Class, rows)     \
  Class::Class() {                           \
    buildMenu(*this, rows);                  \
  }                                          \
  xbase::Symbol Class::className() const {   \
    static const xbase::Symbol name(#Class); \
    return name;                             \
  }

BROWSE_CONTEXT_MENU(BBROWSERMENU, kPlain)
BROWSE_CONTEXT_MENU(BBROWSERCOUNTYMENU, kCounty)
BROWSE_CONTEXT_MENU(BBROWSERPOSTPONEMENU, kPostpone)
BROWSE_CONTEXT_MENU(BBROWSERMATRIXMENU, kMatrix)
BROWSE_CONTEXT_MENU(BBROWSERMATRIXMODEMENU, kMatrixMode)

#undef BROWSE_CONTEXT_MENU

}  // namespace browse
