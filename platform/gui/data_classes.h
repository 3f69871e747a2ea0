// Registers the data classes with the class registry: HYPERLABEL (hyperlabel.h), DATAWINDOW
// (inherits WINDOW) and DATADIALOG (inherits DIALOGWINDOW). registerClasses() calls it. Layouts
// are named as registered (registerLayout), by text or symbol. By name:
//   DATAWINDOW  created with (owner, layout name, control id, server); USE(server), __UNLINK,
//               NOTIFY(code, description), UPDATE, COMMIT, GOTOP, GOBOTTOM, SKIPNEXT,
//               SKIPPREVIOUS, DELETE, VIEWFORM, VIEWTABLE; SERVER, CONTROLS, SUBFORMS, SURFACE,
//               FORMFRAME, BROWSER, CURRENTVIEW (#FORMVIEW or #BROWSEVIEW), CURRENTCONTROL
//               (read/write)
//   DATADIALOG  created with (owner, layout name, server, modal); USE, __UNLINK, NOTIFY, COMMIT,
//               SERVER, CONTROLS
// Every window also offers NAMESYM, HYPERLABEL (read/write), FIELDSPEC (write), LINKDF(server,
// field position) and __UNLINK (classes.cc).
#pragma once

namespace gui {

void registerDataClasses();

}  // namespace gui
