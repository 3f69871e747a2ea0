// Registers the base windows, labels and fonts for calls and creation by name: DTAABSTRACT,
// DTAWINDOW, TABWINDOW (on DATAWINDOW), TABSTANDARD (on TABCONTROL), DLGWINDOW (on
// DIALOGWINDOW), VXFIXEDTEXT and VXFIXEDTEXTQA (on FIXEDTEXT, created with (owner, id) by the
// layouts), VELINFOBOX and FONTBB90 (family, points, face). The platform's classes must be
// registered first. The start-up calls it once; calling it again registers the same definitions.
#pragma once

namespace framework {

void registerWindowClasses();

}  // namespace framework
