// Registers the window classes of this layer with the class registry (calls by name, creation by
// class name, class tests): WINDOW, APPWINDOW, SHELLWINDOW, DIALOGWINDOW, MENU. The program calls
// it once at start; the test driver calls it too. Calling it again registers the same definitions.
//
// Creating one of them by name (xbase::createInstance) makes it with gui::create and yields a
// checked reference. By name they offer:
//   WINDOW        CAPTION (read/write), OWNER, HANDLE, SHOW([state]), HIDE, DESTROY, ENABLE,
//                 DISABLE, ISENABLED, ISVISIBLE, TOTOP, SETFOCUS, QUERYCLOSE, SETTIMER(id, ms),
//                 KILLTIMER(id), MENU, NAMESYM, HYPERLABEL (read/write), FIELDSPEC (write),
//                 LINKDF(server, field position), __UNLINK, OWNERALIGNMENT (write); created
//                 with (owner)
//   APPWINDOW     as WINDOW
//   SHELLWINDOW   GETACTIVECHILD
//   DIALOGWINDOW  ENDDIALOG(result), RESULT, ISMODAL; created with (owner, modal)
//   MENU          ENABLEITEM(id), DISABLEITEM(id), CHECKITEM(id), UNCHECKITEM(id),
//                 GETITEMSTATE(id) (the state word), GETITEMID(event) (0 when none)
#pragma once

namespace gui {

void registerClasses();

}  // namespace gui
