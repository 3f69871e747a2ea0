#include "shell/vxm.h"

#include <vector>

#include "platform/gui/menu_rows.h"
#include "platform/gui/messages.h"

namespace shell {

namespace {

using gui::MenuRow;

// The layout in the resource's words: an entry opens a pop-up (open), is a command (item), or
// closes the pop-up (close); sep stands where the resource has a separator.
constexpr MenuRow open(int id, int text, std::string_view caption, std::string_view event) {
  return gui::menu_rows::popup(id, text, caption, event);
}
constexpr MenuRow item(int id, int text, std::string_view caption, std::string_view event) {
  return gui::menu_rows::entry(id, text, caption, event);
}
constexpr MenuRow sep() {
  return gui::menu_rows::separator();
}
constexpr MenuRow close() {
  return gui::menu_rows::end();
}

// The report-format pop-ups share their five commands.
#define VXM_REPORT_POPUP(first, popupId, popupText, popupCaption, popupEvent, prefix) \
  open(popupId, popupText, popupCaption, popupEvent),                                 \
      item(first, 1367, "&Format bearbeiten", prefix "_MODIFY"), sep(),               \
      item(first + 2, 1368, "&Std.Report", prefix "NEWREPORT"),                       \
      item(first + 3, 1370, "S&td.Report Assi", prefix "STDREPORTWIZARD"),            \
      item(first + 4, 1369, "&Aufkleber Report", prefix "NEWLABELREPORT"),            \
      item(first + 5, 1371, "&Label Report Assi", prefix "LABELREPORTWIZARD"), close()

constexpr MenuRow kLayout[] = {
    open(18824, 100, "&Haupt", "_HAUPT"),
    item(18825, 105, "&QSO-Ein", "_CALLIN"),
    sep(),
    item(18827, 110, "E&dit", "_LOGEDIT"),
    item(18828, 115, "&Suchen", "_LOGSUCHE"),
    sep(),
    item(18830, 106, "&Merge logfile", "_VEREIN"),
    item(18831, 107, "S&ort logfile", "_ORDNEN"),
    item(18832, 2329, "Re&fresh Logfile", "_REFRESHLOG"),
    item(18833, 108, "&Reindex logfile", "_LOGREINDEX"),
    item(18834, 124, "Reindex &DXCC files", "_DXCCREINDEX"),
    item(18835, 125, "Reindex &Other files", "_OTHERREINDEX"),
    sep(),
    item(18837, 2052, "Create Korrin Database", "_CREATEKORRINDB"),
    item(18838, 123, "Create Digliste Database", "_CREATEDIGLISTEDB"),
    sep(),
    item(18840, 2345, "QSL Image", "_QSLIMAGE"),
    sep(),
    item(18842, 109, "Save log data", "_SAVELOGDATA"),
    item(18843, 111, "Rest log data", "_RESTORELOGDATA"),
    sep(),
    open(18845, 114, "&Edit Datei", "HAUPT_EDIT_DATEI"),
    item(18846, 116, "Edit &DOK", "_DOK_UPDATE"),
    sep(),
    item(18848, 117, "Edit &Prefix", "_PREFIX_UPDATE"),
    item(18849, 118, "Edit S&pezial", "_SPREFIX_UPDATE"),
    item(18850, 119, "Edit &Zeiger", "_ZEIGER_UPDATE"),
    item(18851, 120, "Edit S&ynonym", "_SYNONYM_UPDATE"),
    item(18852, 121, "Edit &Aufgehoben", "_ERSATZ_UPDATE"),
    item(18853, 2508, "Special Callsign", "_SPECIALCALL_UPDATE"),
    sep(),
    item(18855, 122, "Edit &IOTA", "_IOTA_UPDATE"),
    item(18856, 1271, "Edit DIG&LISTE", "_DIGLISTE_UPDATE"),
    item(18857, 126, "Edit QSO Notes", "_QSONOTIZ_UPDATE"),
    item(18858, 2320, "Edit QSL Images", "_QSLIMAGE_UPDATE"),
    close(),
    sep(),
    open(18860, 1999, "QSO Import", "HAUPT_QSO_IMPORT"),
    item(18861, 1995, "Import ASCII", "_IMPORTASCII"),
    item(18862, 1996, "Import ADIF", "_IMPORTADIF"),
    item(18863, 1997, "Import DBF", "_IMPORTDBF"),
    close(),
    sep(),
    open(18865, 0, "Logbook of The World", "HAUPT_LOGBOOK_OF_THE_WORLD"),
    item(18866, 2369, "Update received LoTW QSLs", "_LOTWRECQSL"),
    close(),
    sep(),
    item(18868, 2207, "Contest E&valuation", "_CONTESTEVAL"),
    sep(),
    item(18870, 1462, "&PacketDxcc", "_REFRESHPACKETDXCC"),
    sep(),
    item(18872, 1824, "ClearWin&Pos", "_CLEARWINDOWPOS"),
    item(18873, 1756, "Calc. Distance (Points)", "_RECALCPOINTS"),
    sep(),
    item(18875, 199, "&Ende", "DATEIENDE"),
    close(),

    open(18876, 1384, "&Tab", "_TAB"),
    item(18877, 1100, "&1: QSO Data", "TAB1"),
    item(18878, 1101, "&2: Karten", "TAB2"),
    item(18879, 1102, "&3: Add.DXCCs", "TAB3"),
    item(18880, 1103, "&4: Callbook", "TAB4"),
    item(18881, 1104, "&5: QSL-Mgr", "TAB5"),
    item(18882, 1105, "&6: Letzte QSOs", "TAB6"),
    item(18883, 1109, "&7: Vorh. QSOs", "TAB7"),
    item(18884, 1106, "&8: Notizen", "TAB8"),
    item(18885, 1372, "&9: Postpone QSO", "TAB9"),
    item(18886, 1108, "&0: Felder", "TAB10"),
    item(18887, 1391, "&Locator", "TAB11"),
    item(18888, 0, "&FastInput", "_SWITCHFASTINPUT"),
    close(),

    open(18889, 400, "&QSLMGMT", "_QSLMGMT"),
    item(18890, 1288, "&Eingehende QSLs", "_QSLEINGANG"),
    item(18891, 1291, "Selektion aus &allen QSOs", "_QSLSELECTALL"),
    item(18892, 1292, "Selekt. aus ab&geh. QSLs", "_QSLSELECTOUTQSL"),
    sep(),
    item(18894, 2209, "QSL Statistic", "_QSLSTATISTIK"),
    close(),

    open(18895, 500, "&Report", "_REPORT"),
    item(18896, 1293, "&Logbuchdruck", "_LOG_DRUCK"),
    sep(),
    item(18898, 2280, "&QSO Notes", "_QSONOTES_DRUCK"),
    sep(),
    open(18900, 1305, "&Diplome", "REPORT_DIPLOME"),
    item(18901, 1306, "&DLD-Auswertung", "_DLD_AUSWERTUNG"),
    item(18902, 1307, "D&XCC-Diplom", "_DXCC_DIPLOM"),
    item(18903, 1308, "&IOTA-Diplom", "_IOTA_DIPLOM"),
    item(18904, 2044, "WA&C-Diplom", "_WAC_DIPLOM"),
    item(18905, 1484, "WA&E-Diplom", "_WAE_DIPLOM"),
    item(18906, 1345, "WA&S-Diplom", "_WAS_DIPLOM"),
    item(18907, 1344, "WA&Z-Diplom", "_WAZ_DIPLOM"),
    close(),
    sep(),
    open(18909, 1820, "Statistiken", "_QSOREPORT"),
    item(18910, 1786, "QSO Statistik in &Zahlen", "_QSOREPORT"),
    item(18911, 1819, "DXCC", "_DXCCSUMMARY"),
    item(18912, 2046, "DOK", "_DOKSUMMARY"),
    sep(),
    item(18914, 2210, "DXC&C Matrix", "_DXCCLIST"),
    item(18915, 2211, "DO&K/OK Matrix", "_DOKLIST"),
    close(),
    item(18916, 1787, "&Grafische QSO Statisitk", "_QSOSTATISTIC"),
    item(18917, 1347, "&EuropaLocator", "_DISPEUROSTAT"),
    item(18918, 4133, "DL-&Topliste", "_DLTOPLIST"),
    close(),

    open(18919, 4130, "&Communication", "_COMMUNICATION"),
    item(18920, 0, "&Packet Radio Monitor", "_PACKETMONITOR"),
    item(18921, 1392, "&Transceiver Control", "_TRANSCEIVERCONTROL"),
    close(),

    open(18922, 1385, "Con&test Evaluation", "_CONTEST_EVALUATION"),
    item(18923, 0, "&Fieldday Contest", "_FDCONTEST"),
    item(18924, 0, "&UKW Contest", "_UKWCONTEST"),
    item(18925, 0, "&WPX Contest", "_WPXCONTEST"),
    item(18926, 0, "&DIG QSO Party SW", "_DIGCONTEST"),
    item(18927, 0, "DI&G QSP Party VHF", "_DIGCONTESTVHF"),
    item(18928, 2213, "Contest &Number", "_CONTESTNUMMER"),
    close(),

    open(18929, 800, "&Konfig", "_KONFIG"),
    item(18930, 1386, "&Select Config", "_K_MODSEL"),
    sep(),
    item(18932, 820, "&Allg", "_K_ALLG"),
    item(18933, 830, "Vor&Such", "_K_VOREIN"),
    item(18934, 831, "Vor&Vor", "_K_VORBES"),
    item(18935, 2494, "Various", "_K_VARIOUS"),
    item(18936, 2507, "QSL Criteria", "_K_QSL_CRITERIA"),
    item(18937, 832, "Eingabe&felder", "_K_FELDER"),
    open(18938, 4131, "RIG Files", "KONFIG_RIG_FILES"),
    item(18939, 833, "Sta&tion", "_RIG_CONFIG"),
    item(18940, 2449, "&Antennas", "_RIG_ANT_CONFIG"),
    item(18941, 2450, "&Transceivers", "_RIG_TX_CONFIG"),
    close(),
    item(18942, 834, "&C.A.T.", "_K_CAT"),
    item(18943, 835, "&Packet", "_K_PACKET"),
    VXM_REPORT_POPUP(18945, 18944, 1290, "L&ogformate", "_K_LOGFORM", "_K_LOGFORM"),
    VXM_REPORT_POPUP(18952, 18951, 1255, "&Listen", "_K_LISTEN", "_K_LISTEN"),
    VXM_REPORT_POPUP(18959, 18958, 1256, "&QSL-Formate", "_K_QSLFORM", "_K_QSL"),
    item(18965, 836, "Callbook", "_K_CALLBOOK"),
    item(18966, 0, "&QSL Manager", "_K_QSLMGR"),
    item(18967, 1346, "&Europa-Locator", "K_EUROPALOC"),
    item(18968, 2214, "Ro&tor Control", "_K_ROTOR"),
    item(18969, 2312, "Mi&xW Interface", "_K_MIXW"),
    item(18970, 1774, "Copy Fields", "_K_COPY_PREV_FIELDS"),
    item(18971, 1377, "&Band Limits", "_K_BANDLIMITS"),
    item(18972, 1387, "&Contest", "_K_CONTEST"),
    item(18973, 2291, "Member file", "_K_UPDATE_MGD"),
    open(18974, 1388, "Far&ben", "KONFIG_FARBEN"),
    item(18975, 1389, "&Eingabefelder", "_K_FIELD_COLOR"),
    item(18976, 1447, "&Hintergrund", "_SHELLBACKGROUND"),
    close(),
    item(18977, 2353, "Select Fonts", "_K_FIELD_FONTS"),
    item(18978, 2396, "Browser Mode", "_K_BROWSEREDITMODE"),
    close(),

    // The F1 hint of "&Index" comes from the accelerator table, as "ALT+F4" of "&Ende" does.
    open(18979, 990, "&Hilfe", "_HILFE"),
    item(18980, 0, "&Index", "HELPINDEX"),
    sep(),
    item(18982, 4132, "&About", "VELABOUT"),
    close(),
};

#undef VXM_REPORT_POPUP

struct HelpText {
  int id;
  const char* text;
};
constexpr HelpText kHelpTexts[] = {{18825, "Enter new QSOs"},
                                   {18827, "Edit the Log file"},
                                   {18828, "Search within the Log file"},
                                   {18870, "Create DXCC list for Packet Radio"},
                                   {18875, "End the program"}};

// Grey until the window or service they belong to enables them.
constexpr int kInitiallyGrey[][2] = {{18923, 18928}, {18921, 18921}, {18877, 18888}};

std::vector<VxmEntry> collectEntries() {
  std::vector<VxmEntry> out;
  for (const MenuRow& r : kLayout)
    if (r.kind == MenuRow::Kind::kOpen || r.kind == MenuRow::Kind::kItem)
      out.push_back({r.id, r.text, r.caption, r.event, r.kind == MenuRow::Kind::kOpen});
  return out;
}

}  // namespace

std::span<const VxmEntry> vxmEntries() {
  static const std::vector<VxmEntry> entries = collectEntries();
  return entries;
}

std::shared_ptr<gui::Menu> VXM() {
  auto menu = std::make_shared<gui::Menu>();
  gui::buildMenu(*menu, kLayout);
  for (const HelpText& h : kHelpTexts) menu->findId(h.id)->description = h.text;

  gui::AcceleratorTable& keys = menu->accelerators();
  keys.add({gui::VK_F4, true}, 18875);
  for (int digit = 1; digit <= 9; ++digit) keys.add({'0' + digit, true}, 18876 + digit);
  keys.add({'0', true}, 18886);
  keys.add({gui::VK_F1}, 18980);

  for (const auto& range : kInitiallyGrey)
    for (int id = range[0]; id <= range[1]; ++id) menu->enableItem(id, false);
  return menu;
}

}  // namespace shell
