// Native window messages: the record every window's DISPATCH receives, and the message, key and
// show-state numbers the system's code relies on, with their Windows values as our own constants.
#pragma once

#include <cstdint>

namespace gui {

// One native message. wParam is unsigned and lParam signed, as the Windows parameter types are;
// both hold 64 bits so a window handle fits either.
struct Message {
  std::uint32_t msg = 0;
  std::uint64_t wParam = 0;
  std::int64_t lParam = 0;
  bool operator==(const Message&) const = default;
};

// Word packing as the native messages use it (WM_COMMAND: id | code << 16; mouse: x | y << 16).
constexpr std::uint32_t LOWORD(std::uint64_t v) {
  return static_cast<std::uint32_t>(v & 0xFFFF);
}
constexpr std::uint32_t HIWORD(std::uint64_t v) {
  return static_cast<std::uint32_t>((v >> 16) & 0xFFFF);
}
constexpr std::int64_t MAKELPARAM(std::uint32_t low, std::uint32_t high) {
  return static_cast<std::int64_t>((low & 0xFFFF) | ((high & 0xFFFF) << 16));
}
constexpr std::uint64_t MAKEWPARAM(std::uint32_t low, std::uint32_t high) {
  return (low & 0xFFFF) | ((high & 0xFFFF) << 16);
}
// The signed 16-bit coordinates of a mouse message's lParam.
constexpr int GET_X_LPARAM(std::int64_t l) {
  return static_cast<std::int16_t>(l & 0xFFFF);
}
constexpr int GET_Y_LPARAM(std::int64_t l) {
  return static_cast<std::int16_t>((l >> 16) & 0xFFFF);
}

// Messages.
constexpr std::uint32_t WM_CREATE = 1;
constexpr std::uint32_t WM_DESTROY = 2;
constexpr std::uint32_t WM_MOVE = 3;
constexpr std::uint32_t WM_SIZE = 5;
constexpr std::uint32_t WM_ACTIVATE = 6;
constexpr std::uint32_t WM_SETFOCUS = 7;
constexpr std::uint32_t WM_KILLFOCUS = 8;
constexpr std::uint32_t WM_ENABLE = 10;
constexpr std::uint32_t WM_SETTEXT = 12;
constexpr std::uint32_t WM_PAINT = 15;
constexpr std::uint32_t WM_CLOSE = 16;
constexpr std::uint32_t WM_QUERYENDSESSION = 17;
constexpr std::uint32_t WM_ERASEBKGND = 20;
constexpr std::uint32_t WM_SHOWWINDOW = 24;
constexpr std::uint32_t WM_NEXTDLGCTL = 40;
constexpr std::uint32_t WM_DRAWITEM = 43;
constexpr std::uint32_t WM_MEASUREITEM = 44;
constexpr std::uint32_t WM_SETFONT = 48;
constexpr std::uint32_t WM_COMMNOTIFY = 68;
constexpr std::uint32_t WM_NOTIFY = 78;
// lParam: the handle of the window the request began in.
constexpr std::uint32_t WM_HELP = 83;
constexpr std::uint32_t WM_CONTEXTMENU = 123;
constexpr std::uint32_t WM_STYLECHANGED = 125;
constexpr std::uint32_t WM_GETDLGCODE = 135;
constexpr std::uint32_t EM_GETSEL = 0xB0;
constexpr std::uint32_t EM_SETSEL = 0xB1;
constexpr std::uint32_t EM_SETPASSWORDCHAR = 0xCC;
constexpr std::uint32_t EM_SETREADONLY = 0xCF;
constexpr std::uint32_t BM_SETSTATE = 243;
constexpr std::uint32_t WM_KEYDOWN = 256;
constexpr std::uint32_t WM_KEYUP = 257;
constexpr std::uint32_t WM_CHAR = 258;
constexpr std::uint32_t WM_SYSKEYDOWN = 260;
constexpr std::uint32_t WM_SYSKEYUP = 261;
constexpr std::uint32_t WM_SYSCHAR = 262;
constexpr std::uint32_t WM_COMMAND = 273;
constexpr std::uint32_t WM_SYSCOMMAND = 274;
constexpr std::uint32_t WM_TIMER = 275;
constexpr std::uint32_t WM_INITMENU = 278;
constexpr std::uint32_t WM_INITMENUPOPUP = 279;
constexpr std::uint32_t WM_MOUSEMOVE = 512;
constexpr std::uint32_t WM_LBUTTONDOWN = 513;
constexpr std::uint32_t WM_LBUTTONUP = 514;
constexpr std::uint32_t WM_LBUTTONDBLCLK = 515;
constexpr std::uint32_t WM_RBUTTONDOWN = 516;
constexpr std::uint32_t WM_RBUTTONUP = 517;
constexpr std::uint32_t WM_RBUTTONDBLCLK = 518;
// The wheel: a signed delta in the high word of wParam, WHEEL_DELTA a notch.
constexpr std::uint32_t WM_MOUSEWHEEL = 522;
constexpr int WHEEL_DELTA = 120;
constexpr std::uint32_t WM_MDIACTIVATE = 546;
constexpr std::uint32_t WM_CAPTURECHANGED = 533;
constexpr std::uint32_t WM_USER = 1024;
constexpr std::uint32_t DM_GETDEFID = WM_USER;
constexpr std::uint32_t TTM_GETCURRENTTOOLA = WM_USER + 15;

// Notification code of a WM_COMMAND raised by an accelerator; BN_CLICKED of a push button.
constexpr std::uint32_t kAcceleratorCode = 1;
constexpr std::uint32_t BN_CLICKED = 0;

// WM_GETDLGCODE answers. For Enter the dialog manager also takes DLGC_WANTARROWS (1) as "handles
// Enter itself", the answer the system's fields give when asked with wParam VK_RETURN.
constexpr std::int64_t DLGC_WANTARROWS = 0x1;
constexpr std::int64_t DLGC_WANTTAB = 0x2;
constexpr std::int64_t DLGC_WANTALLKEYS = 0x4;
constexpr std::int64_t DLGC_HASSETSEL = 0x8;
constexpr std::int64_t DLGC_DEFPUSHBUTTON = 0x10;
constexpr std::int64_t DLGC_UNDEFPUSHBUTTON = 0x20;
constexpr std::int64_t DLGC_WANTCHARS = 0x80;
constexpr std::int64_t DLGC_BUTTON = 0x2000;
// DM_GETDEFID answers MAKELONG(id, DC_HASDEFID) when the dialog has a default button.
constexpr std::uint32_t DC_HASDEFID = 0x534B;

// WM_ACTIVATE states (low word of wParam).
constexpr std::uint32_t WA_INACTIVE = 0;
constexpr std::uint32_t WA_ACTIVE = 1;
constexpr std::uint32_t WA_CLICKACTIVE = 2;

// WM_SIZE kinds (wParam).
constexpr std::uint32_t SIZE_RESTORED = 0;
constexpr std::uint32_t SIZE_MINIMIZED = 1;
constexpr std::uint32_t SIZE_MAXIMIZED = 2;

// Mouse-message key flags (wParam).
constexpr std::uint32_t MK_LBUTTON = 1;
constexpr std::uint32_t MK_RBUTTON = 2;
constexpr std::uint32_t MK_SHIFT = 4;
constexpr std::uint32_t MK_CONTROL = 8;

// Standard command ids; a WM_COMMAND whose wParam is exactly IDCANCEL is the Cancel command.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Show commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// Virtual keys.
constexpr int VK_BACK = 8;
constexpr int VK_TAB = 9;
constexpr int VK_RETURN = 13;
constexpr int VK_SHIFT = 16;
constexpr int VK_CONTROL = 17;
constexpr int VK_MENU = 18;  // Alt
constexpr int VK_ESCAPE = 27;
constexpr int VK_SPACE = 32;
constexpr int VK_PRIOR = 33;
constexpr int VK_NEXT = 34;
constexpr int VK_END = 35;
constexpr int VK_HOME = 36;
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_INSERT = 45;
constexpr int VK_DELETE = 46;
constexpr int VK_ADD = 107;
constexpr int VK_SUBTRACT = 109;
constexpr int VK_F1 = 112;  // F1..F12 are 112..123
constexpr int VK_F4 = 115;
constexpr int VK_F5 = 116;
constexpr int VK_F12 = 123;

// Key-state bit of a key held down (GetKeyState).
constexpr int KEY_DOWN_BIT = 0x8000;

// List view, tab, toolbar and bar messages.
constexpr std::uint32_t WM_HSCROLL = 276;
constexpr std::uint32_t WM_VSCROLL = 277;

// The header every WM_NOTIFY record starts with (NMHDR); lParam points at the record.
struct NotifyHeader {
  std::uint64_t from = 0;    // the control's handle
  std::uint64_t idFrom = 0;  // its control id
  int code = 0;              // the notification code (negative)
};
constexpr int NM_CLICK = -2;
constexpr int NM_DBLCLK = -3;
constexpr int NM_RCLICK = -5;
constexpr int NM_CUSTOMDRAW = -12;
constexpr int TTN_NEEDTEXTA = -520;

// Custom draw: stages and answers; a dialog's answer is its window long DWL_MSGRESULT.
constexpr std::uint32_t CDDS_PREPAINT = 0x1;
constexpr std::uint32_t CDDS_POSTPAINT = 0x2;
constexpr std::uint32_t CDDS_ITEM = 0x10000;
constexpr std::uint32_t CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
constexpr std::int64_t CDRF_DODEFAULT = 0x0;
constexpr std::int64_t CDRF_NEWFONT = 0x2;
constexpr std::int64_t CDRF_SKIPDEFAULT = 0x4;
constexpr std::int64_t CDRF_NOTIFYPOSTPAINT = 0x10;
constexpr std::int64_t CDRF_NOTIFYITEMDRAW = 0x20;
constexpr int DWL_MSGRESULT = 0;

// List view.
constexpr std::uint32_t LVM_GETITEMCOUNT = 0x1004;
constexpr std::uint32_t LVM_DELETEITEM = 0x1008;
constexpr std::uint32_t LVM_DELETEALLITEMS = 0x1009;
constexpr std::uint32_t LVM_GETNEXTITEM = 0x100C;
constexpr std::uint32_t LVM_ENSUREVISIBLE = 0x1013;
constexpr std::uint32_t LVM_EDITLABELA = 0x1017;
constexpr std::uint32_t LVM_GETCOLUMNWIDTH = 0x101D;
constexpr std::uint32_t LVM_SETCOLUMNWIDTH = 0x101E;
constexpr std::uint32_t LVM_GETTOPINDEX = 0x1027;
constexpr std::uint32_t LVM_GETCOUNTPERPAGE = 0x1028;
constexpr std::uint32_t LVM_SETITEMSTATE = 0x102B;
constexpr std::uint32_t LVM_GETITEMSTATE = 0x102C;
constexpr std::uint32_t LVM_GETSELECTEDCOUNT = 0x1032;
constexpr std::uint32_t LVM_SETEXTENDEDLISTVIEWSTYLE = 0x1036;
constexpr std::uint32_t LVM_GETEXTENDEDLISTVIEWSTYLE = 0x1037;
constexpr int LVN_ITEMCHANGING = -100;
constexpr int LVN_ITEMCHANGED = -101;
constexpr int LVN_BEGINLABELEDITA = -105;
constexpr int LVN_ENDLABELEDITA = -106;
constexpr int LVN_COLUMNCLICK = -108;
constexpr int LVN_KEYDOWN = -155;
constexpr std::uint32_t LVIS_FOCUSED = 0x1;
constexpr std::uint32_t LVIS_SELECTED = 0x2;
constexpr std::uint32_t LVIF_STATE = 0x8;
constexpr std::uint32_t LVNI_ALL = 0x0;
constexpr std::uint32_t LVNI_FOCUSED = 0x1;
constexpr std::uint32_t LVNI_SELECTED = 0x2;
constexpr std::uint32_t LVS_REPORT = 0x1;
constexpr std::uint32_t LVS_SINGLESEL = 0x4;
constexpr std::uint32_t LVS_SHOWSELALWAYS = 0x8;
constexpr std::uint32_t LVS_EDITLABELS = 0x200;
constexpr std::uint32_t LVS_EX_GRIDLINES = 0x1;
constexpr std::uint32_t LVS_EX_FULLROWSELECT = 0x20;

// Tab control.
constexpr std::uint32_t TCM_GETIMAGELIST = 0x1302;
constexpr std::uint32_t TCM_SETIMAGELIST = 0x1303;
constexpr std::uint32_t TCM_GETITEMCOUNT = 0x1304;
constexpr std::uint32_t TCM_GETITEMA = 0x1305;
constexpr std::uint32_t TCM_SETITEMA = 0x1306;
constexpr std::uint32_t TCM_INSERTITEMA = 0x1307;
constexpr std::uint32_t TCM_DELETEITEM = 0x1308;
constexpr std::uint32_t TCM_DELETEALLITEMS = 0x1309;
constexpr std::uint32_t TCM_GETITEMRECT = 0x130A;
constexpr std::uint32_t TCM_GETCURSEL = 0x130B;
constexpr std::uint32_t TCM_SETCURSEL = 0x130C;
constexpr std::uint32_t TCM_HITTEST = 0x130D;
constexpr std::uint32_t TCM_SETPADDING = 0x132B;
constexpr int TCN_KEYDOWN = -550;
constexpr int TCN_SELCHANGE = -551;
constexpr int TCN_SELCHANGING = -552;
constexpr std::uint32_t TCIF_TEXT = 0x1;
constexpr std::uint32_t TCIF_IMAGE = 0x2;
constexpr std::uint32_t TCS_BOTTOM = 0x2;
constexpr std::uint32_t TCS_TOOLTIPS = 0x4000;

// Up-down (spinner).
constexpr std::uint32_t UDM_SETRANGE32 = WM_USER + 111;
constexpr std::uint32_t UDM_GETRANGE32 = WM_USER + 112;
constexpr std::uint32_t UDM_SETPOS32 = WM_USER + 113;
constexpr std::uint32_t UDM_GETPOS32 = WM_USER + 114;
constexpr std::uint32_t UDM_SETBUDDY = WM_USER + 105;
constexpr std::uint32_t UDM_GETBUDDY = WM_USER + 106;
constexpr int UDN_DELTAPOS = -722;
constexpr std::uint32_t UDS_WRAP = 0x1;
constexpr std::uint32_t UDS_SETBUDDYINT = 0x2;
constexpr std::uint32_t UDS_ARROWKEYS = 0x20;

// Scroll bars: SBM_* to the bar; WM_HSCROLL / WM_VSCROLL to the owner with a SB_* code.
constexpr std::uint32_t SBM_SETPOS = 0xE0;
constexpr std::uint32_t SBM_GETPOS = 0xE1;
constexpr std::uint32_t SBM_SETRANGE = 0xE2;
constexpr std::uint32_t SBM_GETRANGE = 0xE3;
constexpr int SB_LINEUP = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_ENDSCROLL = 8;

// Progress bar.
constexpr std::uint32_t PBM_SETRANGE = WM_USER + 1;
constexpr std::uint32_t PBM_SETPOS = WM_USER + 2;
constexpr std::uint32_t PBM_DELTAPOS = WM_USER + 3;
constexpr std::uint32_t PBM_SETSTEP = WM_USER + 4;
constexpr std::uint32_t PBM_STEPIT = WM_USER + 5;
constexpr std::uint32_t PBM_SETRANGE32 = WM_USER + 6;
constexpr std::uint32_t PBM_GETRANGE = WM_USER + 7;
constexpr std::uint32_t PBM_GETPOS = WM_USER + 8;
constexpr std::uint32_t PBM_SETBARCOLOR = WM_USER + 9;
constexpr std::uint32_t PBM_SETBKCOLOR = 0x2001;

// Tool bar.
constexpr std::uint32_t TB_ENABLEBUTTON = WM_USER + 1;
constexpr std::uint32_t TB_CHECKBUTTON = WM_USER + 2;
constexpr std::uint32_t TB_HIDEBUTTON = WM_USER + 4;
constexpr std::uint32_t TB_ISBUTTONENABLED = WM_USER + 9;
constexpr std::uint32_t TB_ISBUTTONCHECKED = WM_USER + 10;
constexpr std::uint32_t TB_BUTTONCOUNT = WM_USER + 24;
constexpr std::uint32_t TB_COMMANDTOINDEX = WM_USER + 25;
constexpr std::uint8_t TBSTATE_CHECKED = 0x1;
constexpr std::uint8_t TBSTATE_ENABLED = 0x4;
constexpr std::uint8_t TBSTATE_HIDDEN = 0x8;

// Edit, button, list box and combo box messages, notification codes and styles.
constexpr std::uint32_t WM_SETREDRAW = 11;
constexpr std::uint32_t WM_GETTEXT = 13;
constexpr std::uint32_t WM_GETTEXTLENGTH = 14;
constexpr std::uint32_t WM_GETFONT = 49;
constexpr std::uint32_t WM_CUT = 0x300;
constexpr std::uint32_t WM_COPY = 0x301;
constexpr std::uint32_t WM_PASTE = 0x302;
constexpr std::uint32_t WM_CLEAR = 0x303;
constexpr std::uint32_t WM_UNDO = 0x304;

constexpr std::uint32_t EM_LINESCROLL = 0xB6;
constexpr std::uint32_t EM_SCROLLCARET = 0xB7;
constexpr std::uint32_t EM_GETMODIFY = 0xB8;
constexpr std::uint32_t EM_SETMODIFY = 0xB9;
constexpr std::uint32_t EM_GETLINECOUNT = 0xBA;
constexpr std::uint32_t EM_LINEINDEX = 0xBB;
constexpr std::uint32_t EM_LINELENGTH = 0xC1;
constexpr std::uint32_t EM_REPLACESEL = 0xC2;
constexpr std::uint32_t EM_GETLINE = 0xC4;
constexpr std::uint32_t EM_LIMITTEXT = 0xC5;
constexpr std::uint32_t EM_CANUNDO = 0xC6;
constexpr std::uint32_t EM_UNDO = 0xC7;
constexpr std::uint32_t EM_LINEFROMCHAR = 0xC9;
constexpr std::uint32_t EM_EMPTYUNDOBUFFER = 0xCD;
constexpr std::uint32_t EM_GETFIRSTVISIBLELINE = 0xCE;
constexpr std::uint32_t EM_GETPASSWORDCHAR = 0xD2;
constexpr std::uint32_t EM_GETLIMITTEXT = 0xD5;

constexpr std::uint32_t BM_GETCHECK = 0xF0;
constexpr std::uint32_t BM_SETCHECK = 0xF1;
constexpr std::uint32_t BM_GETSTATE = 0xF2;
constexpr std::uint32_t BM_SETSTYLE = 0xF4;
constexpr std::uint32_t BM_CLICK = 0xF5;

constexpr std::uint32_t LB_ADDSTRING = 0x180;
constexpr std::uint32_t LB_INSERTSTRING = 0x181;
constexpr std::uint32_t LB_DELETESTRING = 0x182;
constexpr std::uint32_t LB_RESETCONTENT = 0x184;
constexpr std::uint32_t LB_SETSEL = 0x185;
constexpr std::uint32_t LB_SETCURSEL = 0x186;
constexpr std::uint32_t LB_GETSEL = 0x187;
constexpr std::uint32_t LB_GETCURSEL = 0x188;
constexpr std::uint32_t LB_GETTEXT = 0x189;
constexpr std::uint32_t LB_GETTEXTLEN = 0x18A;
constexpr std::uint32_t LB_GETCOUNT = 0x18B;
constexpr std::uint32_t LB_SELECTSTRING = 0x18C;
constexpr std::uint32_t LB_GETTOPINDEX = 0x18E;
constexpr std::uint32_t LB_FINDSTRING = 0x18F;
constexpr std::uint32_t LB_GETSELCOUNT = 0x190;
constexpr std::uint32_t LB_GETSELITEMS = 0x191;
constexpr std::uint32_t LB_SETTOPINDEX = 0x197;
constexpr std::uint32_t LB_GETITEMDATA = 0x199;
constexpr std::uint32_t LB_SETITEMDATA = 0x19A;
constexpr std::uint32_t LB_SETCARETINDEX = 0x19E;
constexpr std::uint32_t LB_GETCARETINDEX = 0x19F;
constexpr std::uint32_t LB_FINDSTRINGEXACT = 0x1A2;

constexpr std::uint32_t CB_GETEDITSEL = 0x140;
constexpr std::uint32_t CB_LIMITTEXT = 0x141;
constexpr std::uint32_t CB_SETEDITSEL = 0x142;
constexpr std::uint32_t CB_ADDSTRING = 0x143;
constexpr std::uint32_t CB_DELETESTRING = 0x144;
constexpr std::uint32_t CB_GETCOUNT = 0x146;
constexpr std::uint32_t CB_GETCURSEL = 0x147;
constexpr std::uint32_t CB_GETLBTEXT = 0x148;
constexpr std::uint32_t CB_GETLBTEXTLEN = 0x149;
constexpr std::uint32_t CB_INSERTSTRING = 0x14A;
constexpr std::uint32_t CB_RESETCONTENT = 0x14B;
constexpr std::uint32_t CB_FINDSTRING = 0x14C;
constexpr std::uint32_t CB_SELECTSTRING = 0x14D;
constexpr std::uint32_t CB_SETCURSEL = 0x14E;
constexpr std::uint32_t CB_SHOWDROPDOWN = 0x14F;
constexpr std::uint32_t CB_GETITEMDATA = 0x150;
constexpr std::uint32_t CB_SETITEMDATA = 0x151;
constexpr std::uint32_t CB_GETDROPPEDSTATE = 0x157;
constexpr std::uint32_t CB_FINDSTRINGEXACT = 0x158;

// List and combo box answers for "no such item" and "failed".
constexpr std::int64_t LB_ERR = -1;
constexpr std::int64_t CB_ERR = -1;

// WM_COMMAND notification codes (high word of wParam).
constexpr std::uint32_t BN_DOUBLECLICKED = 5;
constexpr std::uint32_t BN_SETFOCUS = 6;
constexpr std::uint32_t BN_KILLFOCUS = 7;
constexpr std::uint32_t STN_CLICKED = 0;
constexpr std::uint32_t EN_SETFOCUS = 0x100;
constexpr std::uint32_t EN_KILLFOCUS = 0x200;
constexpr std::uint32_t EN_CHANGE = 0x300;
constexpr std::uint32_t EN_MAXTEXT = 0x501;
constexpr std::uint32_t LBN_SELCHANGE = 1;
constexpr std::uint32_t LBN_DBLCLK = 2;
constexpr std::uint32_t LBN_SETFOCUS = 4;
constexpr std::uint32_t LBN_KILLFOCUS = 5;
constexpr std::uint32_t CBN_SELCHANGE = 1;
constexpr std::uint32_t CBN_DBLCLK = 2;
constexpr std::uint32_t CBN_SETFOCUS = 3;
constexpr std::uint32_t CBN_KILLFOCUS = 4;
constexpr std::uint32_t CBN_EDITCHANGE = 5;
constexpr std::uint32_t CBN_DROPDOWN = 7;
constexpr std::uint32_t CBN_CLOSEUP = 8;

// Button check and highlight states (BM_GETCHECK / BM_SETCHECK / BM_GETSTATE).
constexpr std::uint32_t BST_UNCHECKED = 0;
constexpr std::uint32_t BST_CHECKED = 1;
constexpr std::uint32_t BST_INDETERMINATE = 2;
constexpr std::uint32_t BST_PUSHED = 4;
constexpr std::uint32_t BST_FOCUS = 8;

// More WM_GETDLGCODE answers.
constexpr std::int64_t DLGC_RADIOBUTTON = 0x40;
constexpr std::int64_t DLGC_STATIC = 0x100;

// Owner-draw constants (ODT_, ODA_, ODS_) and the DrawItem record are in canvas.h.

// Window styles (high word of a control's style in a layout).
constexpr std::uint32_t WS_TABSTOP = 0x10000;
constexpr std::uint32_t WS_GROUP = 0x20000;
constexpr std::uint32_t WS_HSCROLL = 0x100000;
constexpr std::uint32_t WS_VSCROLL = 0x200000;
constexpr std::uint32_t WS_BORDER = 0x800000;
constexpr std::uint32_t WS_DISABLED = 0x8000000;
constexpr std::uint32_t WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_CHILD = 0x40000000;

// Edit styles.
constexpr std::uint32_t ES_LEFT = 0;
constexpr std::uint32_t ES_CENTER = 1;
constexpr std::uint32_t ES_RIGHT = 2;
constexpr std::uint32_t ES_MULTILINE = 4;
constexpr std::uint32_t ES_UPPERCASE = 8;
constexpr std::uint32_t ES_LOWERCASE = 0x10;
constexpr std::uint32_t ES_PASSWORD = 0x20;
constexpr std::uint32_t ES_AUTOVSCROLL = 0x40;
constexpr std::uint32_t ES_AUTOHSCROLL = 0x80;
constexpr std::uint32_t ES_READONLY = 0x800;
constexpr std::uint32_t ES_WANTRETURN = 0x1000;

// Button styles: the low four bits are the kind.
constexpr std::uint32_t BS_PUSHBUTTON = 0;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 1;
constexpr std::uint32_t BS_CHECKBOX = 2;
constexpr std::uint32_t BS_AUTOCHECKBOX = 3;
constexpr std::uint32_t BS_RADIOBUTTON = 4;
constexpr std::uint32_t BS_GROUPBOX = 7;
constexpr std::uint32_t BS_AUTORADIOBUTTON = 9;
constexpr std::uint32_t BS_OWNERDRAW = 11;
constexpr std::uint32_t BS_TYPEMASK = 0xF;
constexpr std::uint32_t BS_LEFT = 0x100;
constexpr std::uint32_t BS_RIGHT = 0x200;
constexpr std::uint32_t BS_CENTER = 0x300;
constexpr std::uint32_t BS_TOP = 0x400;
constexpr std::uint32_t BS_BOTTOM = 0x800;
constexpr std::uint32_t BS_VCENTER = 0xC00;
constexpr std::uint32_t BS_MULTILINE = 0x2000;

// Static (fixed text) styles.
constexpr std::uint32_t SS_LEFT = 0;
constexpr std::uint32_t SS_CENTER = 1;
constexpr std::uint32_t SS_RIGHT = 2;
constexpr std::uint32_t SS_LEFTNOWORDWRAP = 0xC;
constexpr std::uint32_t SS_TYPEMASK = 0x1F;
constexpr std::uint32_t SS_NOPREFIX = 0x80;
constexpr std::uint32_t SS_NOTIFY = 0x100;
constexpr std::uint32_t SS_SUNKEN = 0x1000;

// List box styles.
constexpr std::uint32_t LBS_NOTIFY = 1;
constexpr std::uint32_t LBS_SORT = 2;
constexpr std::uint32_t LBS_MULTIPLESEL = 8;
constexpr std::uint32_t LBS_NOINTEGRALHEIGHT = 0x100;
constexpr std::uint32_t LBS_EXTENDEDSEL = 0x800;
constexpr std::uint32_t LBS_DISABLENOSCROLL = 0x1000;

// Combo box styles: the low two bits are the kind.
constexpr std::uint32_t CBS_SIMPLE = 1;
constexpr std::uint32_t CBS_DROPDOWN = 2;
constexpr std::uint32_t CBS_DROPDOWNLIST = 3;
constexpr std::uint32_t CBS_AUTOHSCROLL = 0x40;
constexpr std::uint32_t CBS_SORT = 0x100;
constexpr std::uint32_t CBS_DISABLENOSCROLL = 0x800;
constexpr std::uint32_t CBS_UPPERCASE = 0x2000;

}  // namespace gui
