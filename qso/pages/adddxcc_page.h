// TABQSOADDDXCC, page 3 of the entry window: the further entities of the prefix group the
// callsign analysis found, from the page's own view of the special-prefix table. Enter, F12 or a
// double click takes the entity under the cursor into the QSO and brings page 1 back. The grid's
// columns are fixed and never edited. GUI thread only.
#pragma once

#include <string>

#include "qso/layouts/grid_pages_vo.h"
#include "qso/scope_page.h"

namespace qso {

class TABQSOADDDXCC : public QSOADDDXCC_VO, public ScopePage {
 public:
  TABQSOADDDXCC(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                xbase::Value extra = {});
  xbase::Symbol className() const override;

  // Shows the entities of group `key` (WPR); "#" shows none.
  void SET_SCOPE(const std::string& key);
  void setScope(const std::string& key) override { SET_SCOPE(key); }
  xbase::Object* scopeTable() override { return server(); }
  // The nine values of the entity under the cursor to the entry window, then page 1 to the
  // front. Nothing while the list is empty: the analysed entity stays.
  void ONPF12ORENTER();
  void CELLDOUBLECLICK(const xbase::Value& event);
  void destroy() override;
};

// The nine values handed on, read from the current record of `list`.
xbase::Array additionalEntityValues(table::DbServer& list);

void defineTabQsoAddDxcc();

}  // namespace qso
