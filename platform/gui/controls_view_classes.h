// Registers the view and bar controls with the class registry (calls by name and class tests):
// LISTVIEW, TABCONTROL, TOOLBAR, SCROLLBAR, VERTICALSPINNER, PROGRESSBAR and CUSTOMCONTROL, each
// inheriting WINDOW and created by name with (owner, control id). Call after registerClasses();
// calling it again registers the same definitions. By name they offer:
//   TABCONTROL       APPENDTAB(name, caption, page, image), SELECTTAB(name), DELETETAB(name),
//                    DELETEALLTABS, PADTABS(w, h), PAGES, SELECTEDTAB, TABCOUNT, CURRENTPAGE
//                    (read/write), GETTABINDEX(name) (-1 when absent), GETTABNAME(index),
//                    GETTABPAGE(index), SETTABIMAGE(name, n), ADDTIPTEXT(name, text),
//                    GETTIPTEXT(name)
//   LISTVIEW         ITEMCOUNT, SELECTEDROW (-1 none), SELECTROW(row), DELETEALL
//   TOOLBAR          BUTTONCOUNT, GETTIPTEXT(command id)
//   SCROLLBAR        VALUE (read/write), SETRANGE(min, max)
//   VERTICALSPINNER  POSITION (read/write), SETRANGE(min, max), CLIENT (buddy, read/write)
//   PROGRESSBAR      POSITION (read/write), SETRANGE(min, max)
//   CUSTOMCONTROL    REPAINT
#pragma once

namespace gui {

void registerViewClasses();

}  // namespace gui
