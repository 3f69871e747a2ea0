// Look-ups of a layout's controls (Layout::control, by name or by id) that name no control of the
// layout's table. Such a look-up gives null and so does nothing in the program; checks make
// windows with a record open and name each miss. A control of the table that was destroyed
// since is no miss. The record also keeps the tables of the layouts built meanwhile, so a check
// knows which tables a window is made with. Nothing is written down while no record is open.
//
// One record at a time; GUI thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gui {

struct LayoutSpec;

struct LookupMiss {
  std::string layout;   // the table's name; empty for a layout built from no table
  std::string control;  // the name looked up, or "#" and the id looked up
  bool operator==(const LookupMiss&) const = default;
};

// Writes misses down from its start to its end.
class LookupMissRecord {
 public:
  // REQUIRES: no other record is open.
  LookupMissRecord();
  ~LookupMissRecord();
  LookupMissRecord(const LookupMissRecord&) = delete;
  LookupMissRecord& operator=(const LookupMissRecord&) = delete;

  // The misses since the start or the last take, in the order they happened, each once.
  std::vector<LookupMiss> take();
  // The tables of the layouts built since the start or the last takeBuilt, each once.
  std::vector<const LayoutSpec*> takeBuilt();

 private:
  friend void noteLookupMiss(std::string_view layout, std::string control);
  friend void noteLayoutBuilt(const LayoutSpec& spec);

  std::vector<LookupMiss> misses_;
  std::vector<const LayoutSpec*> built_;
};

// Whether a record is open, so the look-up that found nothing only then checks its table.
bool lookupMissesRecorded();
// Adds a miss to the open record; nothing when none is open.
void noteLookupMiss(std::string_view layout, std::string control);
// Adds a built layout's table to the open record; nothing when none is open.
void noteLayoutBuilt(const LayoutSpec& spec);

}  // namespace gui
