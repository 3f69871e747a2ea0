// QSLMATRIXSELECT: the list of the QSOs behind one "W" or "C" cell of the QSO data page's
// worked/confirmed matrix, in the columns of the last-QSOs page. SET_INDEX builds a temporary
// index of that cell's QSOs on the window's own log server; the caption names the cell and the
// position of the cursor in the list. The list is a view: every cell edit is refused, and the
// log's own index file is detached from its server. GUI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "qso/layouts/qslmatrixselect_vo.h"
#include "qso/pages/cell_list.h"

namespace grid {
class Grid;
}

namespace qso {

class QSLMATRIXSELECT : public QSLMATRIXSELECT_VO, public CellList {
 public:
  // As the layout; the columns come from the section BrowserLastQso of the grid layout file.
  QSLMATRIXSELECT(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                  xbase::Value extra = {});
  ~QSLMATRIXSELECT() override;
  xbase::Symbol className() const override;

  // Lists the QSOs of reference `key` of kind `kind` (the matrix row's word) on band `band`,
  // and with the mode `mode` when the searches distinguish the mode; `bandText` is the column's
  // heading, for the caption only. A DXCC with an additional DXCC lists both entities.
  void SET_INDEX(const std::string& kind, const std::string& key, int band, const std::string& mode,
                 const std::string& bandText) override;
  gui::Window& window() override { return *this; }
  void endList() override;

  // The server's notifications; a move rewrites the caption.
  void notify(int code, const xbase::Value& description = {}) override;
  // Saves the position and closes the server; always TRUE.
  bool queryClose() override;
  // Closes the server and deletes the temporary index.
  void destroy() override;

  // Titles the award columns with the names the operator gave the award fields.
  void SETAWARDTITLE();

  // "QSL Matrix: <kind>=<key>, Band=<band>, Mode=<mode or ALL>          QSO n of m QSOs".
  // `known`: the cursor is known to stand on the first or the last QSO of the list.
  enum class Place { kUnknown, kFirst, kLast };
  std::string listCaption(Place known = Place::kUnknown);
  // The index file of the open list; "" before SET_INDEX.
  const std::string& indexFile() const { return bag_; }

 private:
  // The 1-based place of the server's record in the list; 0 when it is not in it.
  std::uint64_t placeOfCurrent();
  // Rewrites the caption after a move of the server.
  void follow(int code);
  void closeList();

  std::string kind_, key_, bandText_, mode_;
  bool byMode_ = false;
  std::string bag_;  // the temporary index file; "" while there is none
  // The list's record numbers, sorted, with their places; read once a place is first asked.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> places_;
  bool placesRead_ = false;
  int followId_ = 0;  // the caption's client id with the server; 0 for none
};

// Titles the columns of AWARD1 ... AWARD15 of `grid` with GETINIQSOAWARDFIELDS and redraws it.
void setAwardColumnTitles(grid::Grid& grid);

// Registers QSLMATRIXSELECT_VO and QSLMATRIXSELECT by name.
void registerQslMatrixSelectClasses();

}  // namespace qso
