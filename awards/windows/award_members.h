// The twelve award result windows as data: what each class shows and where it differs from the
// others. Every window operation reads its member here; nothing else names a window class.
#pragma once

#include <span>
#include <string_view>

namespace awards {

// L: one row per entity with its one QSO; the matrix kinds: one band block per band.
enum class ResultKind { kList, kFiveBand, kNineBand, kTwelveBand };

// The entity operation the row notification calls.
enum class EntityLine { kDxLand, kIotaLand, kName, kDok };

// The colour conditions construction gives the status column.
enum class StatusColours { kNone, kStatusMb, kWaePoints };

struct AwardMember {
  std::string_view className;  // DXCCDIPLOM ...
  ResultKind kind;
  std::string_view layoutClass;  // ALLDIPLOM_VO ...
  std::string_view serverClass;  // DXCCDPL ...
  std::string_view grid;         // DXCCBROWSER ...
  std::string_view section;      // the grid layout section: BrowserDXCC ...
  std::string_view entityField;  // DXCC ...
  std::string_view statusTag;    // the status order of the result index
  int titleText;                 // window title, DIPLINFOGB, DIPLSTANDGB, DIPLACTTITEL
  int infoText;
  int standText;
  int actText;
  int delText;        // DIPLDELTITEL; 0: the window has no row of deleted entities
  bool zeroCounters;  // construction writes "0" into the counters
  EntityLine entityLine;
  // The entity operation's fields in argument order (the third empty for two-argument ones).
  std::string_view entityArgs[3];
  std::span<const int> bands;  // the bands of the blocks, in block order; empty for a list
  int leading;                 // fields before the first band block
  StatusColours colours;
  int refresh;      // after construction: 0 nothing, 1 refresh, 2 refresh and redraw
  bool topList;     // DXCCTOPLIST
  bool adifExport;  // DIPLADIF
  bool waeAwards;   // WAEEVALUATION, WAECLASSICEVAL

  bool multiBand() const { return kind != ResultKind::kList; }
  bool hasDeletedRow() const { return delText != 0; }
};

std::span<const AwardMember> awardMembers();
// The member of `className` (any letter case); null when none.
const AwardMember* awardMember(std::string_view className);

}  // namespace awards
