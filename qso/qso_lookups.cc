/*
 * Fills the entry page from the reference tables: entity data, DOK name and district, and club
 * membership. An entity comes either from its table row (fillEntity) or from a ready array of
 * values (SETQSOADDVAL); both paths first show the texts, then the distance, and last search the
 * matrix rows, which read the texts just shown. DOK_SRCH builds its key from the shown DXCC, so
 * the entity has to be filled before it. SRCH_MGD passes the form's texts through applyMember once
 * per member list and writes them back.
 */
#include "qso/qso_lookups.h"

#include <cmath>

#include "data/ref_lists.h"
#include "data/table_lookup.h"
#include "framework/window_helpers.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/listbox.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/matrix_kind.h"
#include "qso/prefix_dialog.h"
#include "qso/qso_data_page.h"
#include "qso/qso_distance.h"
#include "qso/qso_page_helpers.h"
#include "qso/qso_prev_search.h"
#include "radio/call_split.h"
#include "radio/distance.h"
#include "radio/locator.h"
#include "radio/prefix.h"
#include "settings/settings.h"

namespace qso {
namespace {

using xbase::Value;

constexpr int kDokWidth = 12;
constexpr int kOldDokWidth = 8;
constexpr int kDxccWidth = 5;

// The copy and tone switches of a member list are texts; anything but blank means yes.
bool on(std::string_view s) {
  return !isBlank(s);
}

// Appends `text` to `target`, with "," in between when the target holds something already.
void appendListed(std::string& target, std::string_view text) {
  if (!target.empty()) target += ",";
  target += text;
}

std::string fieldText(const table::WorkArea& area, std::string_view field) {
  const Value v = area.fieldGet(field);
  return v.isString() ? v.asString() : std::string();
}
// Accepts a coordinate stored as a number or as text; a value of another type counts as 0.
double fieldNumber(const table::WorkArea& area, std::string_view field) {
  const Value v = area.fieldGet(field);
  return v.isNumber() ? v.asNumber() : xbase::VAL(v.isString() ? v.asString() : "");
}

}  // namespace

std::string dokKey(std::string_view dok, std::string_view dxcc, int dokWidth) {
  std::string entity = xbase::PADR(dxcc, kDxccWidth);
  if (entity == "DLDM ") entity = "DL   ";
  // Any width below 12 selects the 8-character layout, so "B12" with "DLDM" and width 8 becomes
  // "B12" plus five spaces plus "DL   ", 13 characters.
  const int width = dokWidth < kDokWidth ? kOldDokWidth : kDokWidth;
  return xbase::PADR(dok, width) + entity;
}

void applyMember(const data::MemberFile& file, const Member& member, MemberForm& form) {
  const std::string& code = file.toField;
  const bool copyNumber = on(file.copyNbr);
  if (code == "1" || code == "2") {
    std::string& target = code == "1" ? form.remarks : form.special;
    // The number is written only behind the list's own text. Remarks "old", text "ABC" and number
    // "123" give "old,ABC:123"; without a list text neither is added.
    if (!file.memberText.empty()) {
      appendListed(target, file.memberText);
      if (copyNumber) target += ":" + member.number;
    }
  } else if (code == "3") {
    if (copyNumber) form.dig = member.number;
  } else if (code.size() == 1 && code[0] >= 'A' && code[0] <= 'O') {
    // The letters A to O map to awards 0 to 14, exactly the size of the array, so the range check
    // above is also the bounds check.
    if (copyNumber) form.awards[code[0] - 'A'] = member.number;
  }
  // Independent of the target code, and done last, so a member's remark follows the list text when
  // both go into the remarks.
  if (on(file.copyRem)) appendListed(form.remarks, member.remark);
}

// Asks the user which part of a split call is the prefix. The answer is empty unless the dialog
// ends with result 1, so callers must be ready for an empty string.
std::string TABQSOIN::GETPREFIX() {
  const radio::CallParts parts{analysis.PREFIX_CALL, analysis.O_CALL, analysis.SUFFIX_CALL,
                               analysis.STAR_MARK};
  xbase::Array choices;
  for (std::string& part : radio::prefixCandidates(parts))
    choices.items().push_back(Value(std::move(part)));
  std::shared_ptr<DLGPREFIX> dialog = gui::create<DLGPREFIX>(entryWindow());
  dialog->setChoices(Value(choices));
  // The part that locates the station comes highlighted, as in the import's question.
  if (gui::ListBox* list = dialog->list())
    list->selectItem(
        radio::locatingCandidate(parts, refs.SYNONYM_SERVER.get(), refs.LAZ_SERVER.get()));
  dialog->setCaption(lang::text(1879));
  framework::CENTERWINDOW(dialog.get());
  gui::messageBeep(gui::MB_OK);
  dialog->show(gui::SW_SHOW);
  return dialog->result() == 1 ? dialog->choice() : std::string();
}

void TABQSOIN::showEntityDistance(double longitude, double latitude, std::string_view locator,
                                  std::string_view dxcc) {
  double distance = 0, heading = 0;
  // Both coordinates at 0 mean that no position is known; distance and heading then stay 0.
  // CALC_LOC gets the by-value copies before CALC_QTH uses them, so the caller's coordinates are
  // not changed.
  if (longitude != 0 || latitude != 0) {
    if (!isBlank(locator)) radio::CALC_LOC(locator, longitude, latitude);
    radio::CALC_QTH(locator, longitude, latitude, distance, heading, false, dxcc);
  }
  showDistanceBeam(distanceBeamTexts(distance, heading));
}

void TABQSOIN::lookUpEntityRows(bool withWae) {
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  struct Row {
    bool search;
    std::uint32_t kind;
    Info display;
    int width;
    bool beep;
  };
  const Row rows[] = {{def.DEF_SDXC, matrix::kDxcc, Info::kDxcc, 5, def.DEF_BDXC},
                      {def.DEF_SWAZ, matrix::kWaz, Info::kWaz, 2, def.DEF_BWAZ},
                      {def.DEF_SWAE, matrix::kWae, Info::kWae, 5, def.DEF_BWAE}};
  for (const Row& row : rows) {
    // Without withWae the WAE row is left as it is, neither searched nor cleared.
    if (row.kind == matrix::kWae && !withWae) continue;
    const std::string value = infoText(row.display);
    // An empty value must not be searched, so its row is blanked instead. The same happens when
    // the search setting is off.
    if (row.search && xbase::PADR(value, row.width) != std::string(std::size_t(row.width), ' '))
      FIND_DDLZ(value, int(row.kind), row.beep);
    else
      CLR_WORKED(int(row.kind), " ");
  }
}

void TABQSOIN::FND_DXCC(std::string dxcc) {
  fillEntity(dxcc, nullptr);
}

// Shows the entity stored under `dxcc`. `own` may be null; otherwise its zone, ITU and continent
// belong to the single call and take precedence over the entity's.
void TABQSOIN::fillEntity(const std::string& dxcc, const radio::SpecialCallsign* own) {
  const std::string folder = os::programFolder();
  table::WorkArea entities;
  xbase::Error error;
  bool found = false;
  // A table that cannot be opened and a key that is not in it end the same way, in
  // showUnknownEntity.
  if (entities.tryUse(folder + "LADXCC.DBF", {}, {.shared = true, .readOnly = true}, &error))
    found = data::seekKey(entities, folder + "LADXCC.CDX", "DXCC", xbase::PADR(dxcc, kDxccWidth));
  if (found) {
    showInfo(Info::kCountry, fieldText(entities, "LAND"));
    showInfo(Info::kWaz, fieldText(entities, "ZN"));
    showInfo(Info::kContinent, fieldText(entities, "CN"));
    analysis.ENTITY_TIME = fieldText(entities, "ZEIT");
    showLocalTime();
    showInfo(Info::kItu, fieldText(entities, "ITU"));
    showInfo(Info::kDxcc, fieldText(entities, "DXCC"));
    const std::string oblast = fieldText(entities, "OBLAST");
    // DOK_SRCH reads this flag: while it is set, a blank or unknown DOK does not wipe the name
    // written here.
    analysis.OBLAST_SHOWN = !isBlank(oblast);
    if (analysis.OBLAST_SHOWN) {
      setText(QSO_DOK_VAR, oblast);
      showInfo(Info::kDokName, fieldText(entities, "OBLASTNAME"));
    }
    showInfo(Info::kWae, fieldText(entities, "WAE"));
    if (own) {
      // The pairs hold references to the strings of `own`, not copies. This has to follow the
      // table's texts, which it overwrites; a blank value keeps what the table gave.
      const std::pair<Info, const std::string&> values[] = {
          {Info::kWaz, own->zone}, {Info::kItu, own->itu}, {Info::kContinent, own->continent}};
      for (const auto& [display, value] : values)
        if (!isBlank(value)) showInfo(display, value);
    }
    const double longitude = fieldNumber(entities, "LAENGE");
    const double latitude = fieldNumber(entities, "BREITE");
    setPartnerPosition(longitude, latitude);
    // A one-digit zone, from either source, becomes two digits ("5 " to "05") before
    // lookUpEntityRows reads it back as the search value.
    const std::string zone = xbase::PADR(infoText(Info::kWaz), 2);
    if (zone != "  " && zone[1] == ' ') showInfo(Info::kWaz, std::string("0") + zone[0]);
    showEntityDistance(longitude, latitude, textOf(QSO_LOCATOR_VAR), infoText(Info::kDxcc));
    lookUpEntityRows(true);
  } else {
    showUnknownEntity();
  }
  if (EntryForm* form = entryForm()) form->SETSELMAPS(1);
  entities.close();
}

void TABQSOIN::DOK_SRCH() {
  const std::string dok = textOf(QSO_DOK_VAR);
  if (isBlank(dok)) {
    if (!analysis.OBLAST_SHOWN) showInfo(Info::kDokName, "");
    showInfo(Info::kDistrict, "   ");
    return;
  }
  data::DOK table;
  // The key layout follows the field width of the opened table; when the field cannot be found, 12
  // is assumed.
  const int position = table.used() ? table.area().fieldPos("DOK") : 0;
  const table::FieldDescriptor* field = position ? table.area().fieldInfo(position) : nullptr;
  const int width = field ? static_cast<int>(field->width) : kDokWidth;
  if (table.seek(Value(dokKey(dok, infoText(Info::kDxcc), width)))) {
    showInfo(Info::kDokName, table.get("DOK_NAME").asString());
    showInfo(Info::kDistrict, table.get("DISTRICT").asString());
  } else {
    if (!analysis.OBLAST_SHOWN) showInfo(Info::kDokName, "");
    showInfo(Info::kDistrict, "   ");
  }
  table.close();
}

void TABQSOIN::SRCH_MGD() {
  const std::string folder = os::programFolder() + "MemberFiles/";
  for (const data::MemberFile& file : data::GAMEMBERFILES()) {
    table::WorkArea members;
    xbase::Error error;
    if (!members.tryUse(folder + file.name + ".DBF", {}, {.shared = true, .readOnly = true},
                        &error))
      continue;
    if (!data::seekKey(members, folder + file.name + ".CDX", "CALL",
                       xbase::PADR(analysis.O_CALL, file.callWidth))) {
      members.close();
      continue;
    }
    // The form is read anew for each list, so a later list appends to what an earlier one wrote:
    // two lists for the remarks may give "ABC:12,XYZ:7".
    MemberForm form;
    form.remarks = xbase::ALLTRIM(textOf(QSO_BEM_VAR));
    form.special = xbase::ALLTRIM(textOf(QSO_SPEZIAL_VAR));
    const Member member{
        xbase::ALLTRIM(fieldText(members, "NR")), xbase::ALLTRIM(fieldText(members, "NAME")),
        xbase::ALLTRIM(fieldText(members, "DOK")), xbase::ALLTRIM(fieldText(members, "BEMERKUNG"))};
    applyMember(file, member, form);
    setText(QSO_BEM_VAR, form.remarks);
    setText(QSO_SPEZIAL_VAR, form.special);
    // An empty number means the list wrote none, and the field keeps what it had.
    if (!form.dig.empty()) setText(QSO_DIG_VAR, form.dig);
    // putAward counts from 1 while the array counts from 0: code "C" is stored in awards[2] and
    // goes out as award 3.
    for (int i = 0; i < 15; ++i)
      if (!form.awards[i].empty()) putAward(i + 1, form.awards[i]);
    if (on(file.copyName)) setText(QSO_NAME_VAR, member.name);
    if (on(file.copyDok)) {
      // The DOK must be in its field first, because DOK_SRCH takes it from there and not from the
      // member.
      setText(QSO_DOK_VAR, member.dok);
      DOK_SRCH();
    }
    if (on(file.tone)) gui::messageBeep(settings::definitions().DEF_SRCHSOUND);
    members.close();
  }
}

// The values are read by fixed position from 0; a missing or unsuitable entry gives an empty text
// or 0 instead of failing.
void TABQSOIN::SETQSOADDVAL(const xbase::Array& values) {
  auto text = [&](std::size_t i) {
    return i < values.size() && values.items()[i].isString() ? values.items()[i].asString()
                                                             : std::string();
  };
  auto number = [&](std::size_t i) {
    if (i >= values.size()) return 0.0;
    const Value& v = values.items()[i];
    return v.isNumber() ? v.asNumber() : xbase::VAL(v.isString() ? v.asString() : "");
  };
  const std::string country = text(0);
  const std::string continent = text(2);
  showInfo(Info::kCountry, country);
  const std::string tail = xbase::RIGHT(xbase::ALLTRIM(country), 6);
  // For "... EU-005" and continent "EU" the tail is "EU-005", its first three characters match
  // "EU-", and "EU005" is passed on.
  if (xbase::LEFT(tail, 3) == continent + "-")
    if (EntryForm* form = entryForm()) form->PUTIOTA(xbase::STRTRAN(tail, "-", ""), false);
  showInfo(Info::kWaz, text(1));
  showInfo(Info::kContinent, continent);
  analysis.ENTITY_TIME = text(3);
  showLocalTime();
  showInfo(Info::kItu, text(4));
  showInfo(Info::kDxcc, text(5));
  showInfo(Info::kWae, text(6));
  setPartnerPosition(number(7), number(8));
  // Six spaces stand for no locator, so the distance rests on the coordinates in the array,
  // whatever the locator field holds.
  showEntityDistance(number(7), number(8), std::string(6, ' '), text(5));
  lookUpEntityRows(false);
}

void TABQSOIN::showLocalTime() {
  showInfo(Info::kLocalTime, ORTS_ZEIT());
}

}  // namespace qso
