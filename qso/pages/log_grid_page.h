// What the entry window's log grid pages (last, earlier and postponed QSOs) share: the captions
// of the log fields, the grid built from its layout section, the offer to save a moved layout,
// and the end of the page.
#pragma once

#include <span>
#include <string_view>

#include "framework/grid/grid_build.h"
#include "qso/layouts/grid_pages_vo.h"

namespace qso {

// The 35 log fields whose column captions come from the language library.
std::span<const framework::CaptionNumber> logCaptionTable();

// A page of the family with the steps its three members share.
class LogGridPage {
 public:
  // `section` is the grid's section of the layout file; `saveCaption` the caption text of the
  // layout-save question.
  LogGridPage(LogGridPageVo& page, std::string_view section, int saveCaption)
      : page_(page), section_(section), saveCaption_(saveCaption) {}

  // Binds the grid to `server` and builds its columns from the layout section, the captions
  // of the log fields and the award titles; the grid mode, deleted rows in red, editing by
  // typing when EnterEditMode is "2", and `menu` (a registered menu class) in the four menu
  // places. Remembers the frozen-column count.
  void buildGrid(table::DbServer& server, const char* menu);
  // The same for a grid over another table: `captions` for its fields, `fallbackFields` shown
  // when the layout section is missing.
  void buildGrid(table::DbServer& server, const char* menu,
                 std::span<const framework::CaptionNumber> captions,
                 std::span<const char* const> fallbackFields);
  int GETFREEZE() const { return freeze_; }
  // Asks (Yes/No) whether to save the column layout, only when the operator moved or resized a
  // column; Yes writes it into the section.
  void SAVEBROWSERSETTINGS();
  // SAVEBROWSERSETTINGS, then the grid let go and `server` closed. Runs once.
  void endPage(table::DbServer* server);
  void SETAWARDTITLE();

 private:
  LogGridPageVo& page_;
  std::string_view section_;
  int saveCaption_;
  int freeze_ = 0;
  bool ended_ = false;
};

// Registers the three log grid pages and their layouts by name.
void registerLogGridPageClasses();

}  // namespace qso
