// Registers the browse dialogs and windows for creation and calls by name:
// DLGFONT(owner): FONTPB, SAVEPB; SUCHE_SINGLELINEEDIT(owner, id);
// FAR(owner): SETCALLER, SETCAPTION, CLEARERROR, the five buttons, FINDSLE, REPLSLE, MATCHCB;
// QSONOTIZUPDATE(owner, [id], [server]) with its operations and BROWSER;
// QSONOTIZPRINT(owner): PUTWERTE, QND_START_PB; the shell command _QSONOTES_DRUCK;
// LE_NOTIZ(owner): LE_NOTIZ_PB, SET_PB_OFF, SET_PB_ON, SET_TEXT, LE_PBDEL, SETQSONOTESFONT;
// DIALOGAWARDFIELD(owner): AUSWAHL, OKPB, CANCELPB.
// Needs the program's classes registered first.
#pragma once

namespace browse {

void registerBrowseDialogClasses();

}  // namespace browse
