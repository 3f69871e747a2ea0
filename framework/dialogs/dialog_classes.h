// Registers the framework's dialogs for calls and creation by name:
// DLGPROGRESS(owner): COUNT, PERCENT (read/write), CANCEL (write), UPDATEBAR(n),
// UPDATEBOTH(n, text), UPDATETEXT(text), PSHCANCEL;
// DLGCOLORS(owner): SETZEFARBEN(six numbers), PSHCOLOR, PSHOK;
// DLGBITMAP(owner, [title]): BITMAP, BMPTITEL, X1, Y1, X2, Y2, SETSHOWMODE, BMPPOINTS, EIGLG,
// EIGBR, SETKREISMODE (write), DRAWDXCC (repaints);
// SPLASHSCREEN([owner]): SHOW, TIMER; VELABOUT(owner, [id], [server]): VX_PB.
// Needs the window classes registered first.
#pragma once

namespace framework {

void registerDialogClasses();

}  // namespace framework
