// What the QSO data page (TABQSOIN) asks of the QSO entry window it lies in: the entry controls it
// does not receive through PUT_CALLOBJ, the displays of the "QSO Information" group it fills, and
// the few window operations its analysis triggers. CALLINPUT implements it; the page finds it
// through entryFormOf() on its form. GUI thread only.
#pragma once

#include <string>

#include "platform/gui/window.h"

namespace gui {
class Edit;
}

namespace qso {

// Number of entry fields in the entry-field list.
inline constexpr int kEntryFieldCount = 26;

// Positions (1-based) in the entry-field list that other code names.
enum EntryField : int {
  kFieldDate = 1,
  kFieldQrg = 2,
  kFieldMode = 3,
  kFieldRcvdRpt = 4,
  kFieldSentRpt = 5,
  kFieldInQsl = 6,
  kFieldOutQsl = 7,
  kFieldDig = 8,
  kFieldRig = 9,
  kFieldTx = 10,
  kFieldAnt = 11,
  kFieldPwr = 12,
  kFieldName = 13,
  kFieldQth = 14,
  kFieldLocator = 15,
  kFieldDok = 16,
  kFieldSpezial = 17,
  kFieldIota = 18,
  kFieldUsState = 19,
  kFieldUsCounty = 20,
  kFieldBeginTime = 21,
  kFieldRemarks = 22,
  kFieldQslMgr = 23,
  kFieldEndTime = 24,
  kFieldSatMode = 25,
  kFieldSatName = 26,
};

// The displays of the information group. The first nine are fields, read and written; the rest
// are labels, written only (they read as "").
enum class Info {
  kDxcc,
  kWpx,
  kWae,
  kContinent,
  kWaz,
  kItu,
  kLotw,
  kQslType,
  kDistrict,
  kCountry,
  kBeam,
  kIotaName,
  kLocalTime,
  kDokName,
};

class EntryForm {
 public:
  virtual ~EntryForm() = default;

  // The entry field at `position` of the entry-field list; null outside 1..26 or when the form
  // has none.
  virtual gui::Edit* entryEdit(int position) const = 0;
  // A display of the information group.
  virtual std::string infoText(Info display) const = 0;
  virtual void showInfo(Info display, const std::string& text) = 0;
  // The distance label, from whole km (converted to miles when so configured).
  virtual void PUTQRBVAR(const std::string& km) = 0;

  // The contact on the form came back from the postponed-QSO table and is not analysed yet.
  virtual bool GETPOSTPONED() const = 0;
  virtual bool SETPOSTPONED(bool on) = 0;
  // MixW fills name, QTH and the other station fields itself; a new callsign keeps them.
  virtual bool ISMIXWRUNNING() const = 0;

  // The configured starting values of the fields; the two times only `withTimes`.
  virtual void MAKE_DEF(bool withTimes) = 0;
  // The note page shows the notes of `call`.
  virtual void SET_NOTIZ(const std::string& call) = 0;
  // The maps page shows map list `list`.
  virtual void SETSELMAPS(int list) = 0;
  // The image of the tab of page class `tabName` (0: none, 1: information).
  virtual void SETTABICON(const std::string& tabName, int image) = 0;
  // The IOTA reference into its field; the focus moves there only when `focus`.
  virtual void PUTIOTA(const std::string& iota, bool focus) = 0;
  // The call field's colour: a callsign not in the log (`isNew`) or one worked before.
  virtual void SETCALLVARCOLOR(bool isNew) = 0;
  // The QSL-image button, on when the callsign has a card image.
  virtual void ENA_QSL_IMAGEPB() = 0;
  virtual void DISA_QSL_IMAGEPB() = 0;
  // The worked/confirmed grid rebuilt and searched again, an open QSL matrix refreshed.
  virtual void REFRESHQSOIN() = 0;
};

// The entry form `window` is; null for none and for another window.
inline EntryForm* entryFormOf(gui::Window* window) {
  return dynamic_cast<EntryForm*>(window);
}

}  // namespace qso
