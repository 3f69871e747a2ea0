// Registers the custom controls for calls and creation by name (with (owner, id), as the layouts
// make their fields): SLEBACKGROUND (SHELL, OWNHANDLE, SAVE, SETKEY, SETREADONLY, SETREADWRITE,
// ENABLE, DISABLE); the button-in-field family RIGHTSLE, DATESLE, FILESLE, PBFILESLE,
// FOLDERSLE, PBFOLDERSLE, SEARCHSLE and PECALENDARSLE with their settings and actions; the
// field buttons WMBITMAPBUTTON, WMNEWBITMAPBUTTON, SLEBUTTON, SLEBUTTONOLD; the calendar
// PECALENDAR and its dialog _DLGPECALENDAR / DLGPECALENDAR (DSELECTED); the hover buttons and
// dialogs. Also makes FORMDIALOGWINDOW_DISPATCH the handling of every form surface. Needs the
// platform's classes registered first.
#pragma once

namespace framework {

void registerControlClasses();

}  // namespace framework
