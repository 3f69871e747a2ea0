/*
 * Fills the map lists, turns a chosen list entry into a record number and a position kind, and
 * shows that map with its pixel positions in a bitmap dialog. Selection, click and Enter in a list
 * all run through chosenMap to DISPLAYMAP. Record numbers count from 1, while list and vector
 * indexes count from 0. Station and own positions are read from global variables at each use, so
 * they must be set before FILL_SELMAPS or DISPLAYMAP runs. The two map size buttons store their
 * choice in globals too.
 */
#include "qso/pages/maps_page.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "data/table_server.h"
#include "framework/dialogs/dlgbitmap.h"
#include "framework/global_store.h"
#include "framework/window_helpers.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/layouts/form_factory.h"
#include "radio/map.h"

namespace qso {
namespace {

using xbase::Symbol;
using xbase::Value;

// Lies just inside the signed 16-bit range, which ends at 32,767. A pixel of 40,000 becomes 32,500
// and one of -40,000 becomes -32,500.
constexpr int kPixelLimit = 32500;

// A global that holds no number reads as 0, which callers cannot tell from a real coordinate of 0.
double globalNumber(const char* name) {
  const Value v = framework::GETGLOBAL(Symbol(name));
  return v.isNumber() ? v.asNumber() : 0;
}

// The map window takes 16-bit coordinates; a far-off marker stays on its side of the picture.
int clampPixel(int p) {
  return std::clamp(p, -kPixelLimit, kPixelLimit);
}

std::string tempPicture() {
  return data::programFolder() + "temp.bmp";
}

}  // namespace

TABQSOMAPS::TABQSOMAPS(gui::Window* owner, int id, table::DbServer* server, xbase::Value extra)
    : QSOMAPS_VO(owner, id, server, std::move(extra)) {
  // Settles the size from the screen width first, then brings the two radio buttons and sizeMode_
  // into line with it.
  setSize(storeStartMapSize());
  maps_ = data::readMaps();
  xbase::Array titles;
  // Titles go in by table order, so list index i stands for record i + 1; chosenMap relies on this
  // for both full lists.
  for (const data::MapRecord& m : maps_) titles.add(Value(m.title));
  for (MAPLISTBOX* list : {QSO_ALLMAPS, QSO_ALLIOTA})
    if (list) list->fill(titles);
}

xbase::Symbol TABQSOMAPS::className() const {
  static const xbase::Symbol name("TABQSOMAPS");
  return name;
}

namespace {

void storeMapSize(bool small) {
  framework::SETGLOBAL(Symbol("MAPSSIZESMALL"), Value(small));
  framework::SETGLOBAL(Symbol("MAPSBMPMODE"), Value(small ? 1.0 : 3.0));
}

}  // namespace

// A width of 1,023 gives the small pictures, 1,024 already the large ones.
bool storeStartMapSize() {
  const bool small = framework::GETSCREENX() < 1024;
  storeMapSize(small);
  return small;
}

// Sets both buttons explicitly, so exactly one ends up checked, also when the call comes from the
// constructor.
void TABQSOMAPS::setSize(bool small) {
  if (MAPS640RB) MAPS640RB->setCheckState(small ? gui::BST_CHECKED : gui::BST_UNCHECKED);
  if (MAPS800RB) MAPS800RB->setCheckState(small ? gui::BST_UNCHECKED : gui::BST_CHECKED);
  storeMapSize(small);
  sizeMode_ = small ? 1 : 3;
}

void TABQSOMAPS::FILL_SELMAPS(int kind) {
  const bool dxcc = kind == 1;
  const double lon = globalNumber(dxcc ? "GNDXLAENGE" : "GNIOTALAENGE");
  const double lat = globalNumber(dxcc ? "GNDXBREITE" : "GNIOTABREITE");
  Selection& s = selection_[dxcc ? 0 : 1];
  // "World" stands for record 1 and needs no coverage test, which is why the loop below starts at
  // index 1. The three vectors stay parallel: entry n of each describes the same map.
  s = {{"WORLD"}, {"World"}, {1}};
  // A fresh read: the table may have changed since the page was built.
  const std::vector<data::MapRecord> maps = data::readMaps();
  for (std::size_t i = 1; i < maps.size(); ++i) {
    if (!data::mapCovers(maps[i], lon, lat)) continue;
    s.names.push_back(maps[i].name);
    s.titles.push_back(maps[i].title);
    // Stores the record number, not the index: a hit at maps[4] is kept as record 5.
    s.records.push_back(int(i) + 1);
  }
  if (MAPLISTBOX* list = dxcc ? QSO_SELMAPS : QSO_SELIOTA) {
    xbase::Array titles;
    for (const std::string& t : s.titles) titles.add(Value(t));
    list->fill(titles);
  }
}

// Clears the stored records together with the lists, so no visible entry is left without its
// record and no record without its entry.
void TABQSOMAPS::CLEAR_SELMAPS() {
  selection_ = {};
  for (MAPLISTBOX* list : {QSO_SELMAPS, QSO_SELIOTA})
    if (list) list->clear();
}

// In a full list the index gives the record directly: index 2 of QSO_ALLMAPS yields {3, 1}. In a
// selection list it goes through the stored records: with records 1, 5 and 9, index 2 of
// QSO_SELIOTA yields {9, 2}.
std::pair<int, int> TABQSOMAPS::chosenMap(gui::Window& list) const {
  auto* box = dynamic_cast<MAPLISTBOX*>(&list);
  const int index = box ? box->selectedIndex() : -1;
  if (index < 0) return {0, 0};
  if (box == QSO_ALLMAPS) return {index + 1, 1};
  if (box == QSO_ALLIOTA) return {index + 1, 2};
  const Selection* s = box == QSO_SELMAPS   ? &selection_[0]
                       : box == QSO_SELIOTA ? &selection_[1]
                                            : nullptr;
  if (!s || std::size_t(index) >= s->records.size()) return {0, 0};
  return {s->records[std::size_t(index)], box == QSO_SELMAPS ? 1 : 2};
}

void TABQSOMAPS::listBoxSelect(gui::Window& list) {
  QSOMAPS_VO::listBoxSelect(list);
  const auto [record, kind] = chosenMap(list);
  if (record > 0) DISPLAYMAP(record, kind);
}

void TABQSOMAPS::listBoxClick(gui::Window& list) {
  QSOMAPS_VO::listBoxClick(list);
  const auto [record, kind] = chosenMap(list);
  if (record > 0) DISPLAYMAP(record, kind);
}

bool TABQSOMAPS::mapListEnter(MAPLISTBOX& list) {
  const auto [record, kind] = chosenMap(list);
  if (record > 0) DISPLAYMAP(record, kind);
  return true;
}

void TABQSOMAPS::DISPLAYMAP(int record, int kind) {
  const std::vector<data::MapRecord> maps = data::readMaps();
  // The table is read afresh here, so a record chosen from an older list may lie past its end;
  // then nothing is shown.
  if (record < 1 || std::size_t(record) > maps.size()) return;
  const data::MapRecord& map = maps[std::size_t(record) - 1];
  const std::string title = lang::text(1880);
  auto dialog = gui::create<framework::DLGBITMAP>(this, &title);
  const std::string picture = tempPicture();
  // The picture has to be on disk before setBitmap gets its name. The file is removed at the end,
  // after the dialog has been shown.
  data::exportMapPicture(map.picture, picture);
  dialog->setBitmap(picture);
  // Both positions are set before CALC_XY runs, whichever kind was chosen; the call itself is
  // handed the kind but not these coordinates.
  radio::GQSO_LAENGE = globalNumber("GNDXLAENGE");
  radio::GQSO_BREITE = globalNumber("GNDXBREITE");
  radio::GIOTA_LAENGE = globalNumber("GNIOTALAENGE");
  radio::GIOTA_BREITE = globalNumber("GNIOTABREITE");
  radio::MapPixels pixels{};
  radio::CALC_XY(map.name, map.lo1, map.lo2, map.la1, map.la2, pixels, kind, 0, 0);
  // Keeps the clamped values, so lastPixels reports what the dialog received and not the raw
  // result.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels_[i] = clampPixel(pixels[i]);
  dialog->setX1(pixels_[0]);
  dialog->setY1(pixels_[1]);
  dialog->setX2(pixels_[2]);
  dialog->setY2(pixels_[3]);
  dialog->show(gui::SW_SHOW);
  std::remove(picture.c_str());
}

void TABQSOMAPS::buttonClick(gui::Window& button) {
  QSOMAPS_VO::buttonClick(button);
  if (&button == MAPS640RB)
    setSize(true);
  else if (&button == MAPS800RB)
    setSize(false);
}

// Reaches the drawing window by class name at run time, so the page compiles without knowing its
// type. When no such class is registered, the user gets a message instead.
void TABQSOMAPS::outsideMap(const char* position) {
  const Symbol drawing("EUROPASTATSEARCH");
  if (!xbase::isClassName(drawing)) {
    gui::messageBox(this, lang::text(3060), "Velmar", gui::MB_OK | gui::MB_ICONINFORMATION);
    return;
  }
  const Value dialog = xbase::createInstance(drawing, {Value::checked(*this)});
  if (!dialog.isObject()) return;
  // Both modes are sent before SHOW, so the window has them when it appears.
  xbase::send(*dialog.asObject(), Symbol("SETDRAWMODE"), {Value(3)});
  xbase::send(*dialog.asObject(), Symbol("SETDIMODE"), {Value(position)});
  xbase::send(*dialog.asObject(), Symbol("SHOW"));
}

void TABQSOMAPS::QSOVELMAPMAPSPB() {
  outsideMap("D");
}

void TABQSOMAPS::QSOVELMAPIOTAPB() {
  outsideMap("I");
}

void registerMapsPageClass() {
  auto def = xbase::defineClass<TABQSOMAPS>("TABQSOMAPS");
  def.inherits("QSOMAPS_VO").factory(formFactory<TABQSOMAPS>());
  def.method("FILL_SELMAPS", &TABQSOMAPS::FILL_SELMAPS)
      .method("CLEAR_SELMAPS", &TABQSOMAPS::CLEAR_SELMAPS)
      .method("DISPLAYMAP", &TABQSOMAPS::DISPLAYMAP)
      .method("QSOVELMAPMAPSPB", &TABQSOMAPS::QSOVELMAPMAPSPB)
      .method("QSOVELMAPIOTAPB", &TABQSOMAPS::QSOVELMAPIOTAPB)
      .access("GETSDSARR",
              [](TABQSOMAPS& p) {
                // Builds a new array of numbers on each access, so a caller that changes it leaves
                // the selection as it was.
                xbase::Array a;
                for (int r : p.GETSDSARR()) a.add(Value(r));
                return Value(a);
              })
      .access("GETSISARR", [](TABQSOMAPS& p) {
        xbase::Array a;
        for (int r : p.GETSISARR()) a.add(Value(r));
        return Value(a);
      });
}

}  // namespace qso
