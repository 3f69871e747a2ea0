// Registers DLGPROGRESS_VO and DLGPROGRESS for calls and creation by name: DLGPROGRESS(owner);
// COUNT, PERCENT (read/write), CANCEL (write), UPDATEBAR(n), UPDATEBOTH(n, text),
// UPDATETEXT(text), PSHCANCEL. Needs the window classes registered first.
#pragma once

namespace framework {

void registerDialogClasses();

}  // namespace framework
