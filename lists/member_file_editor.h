// MGDFILEUPDATE: the editor of one club member file MemberFiles\<name>.DBF, opened from the
// member-list registry (lists/member_lists.h). A grid of every field of the file, sorted by
// callsign or, after a double click on the NR caption, by member number; the caption of the
// sorting column is drawn in red. Deleted members are hidden on the editor's own server and packed
// away at the close. GUI thread only.
#pragma once

#include <memory>
#include <string>

#include "lists/layouts/member_lists_vo.h"

namespace table {
class DbServer;
}

namespace lists {

// The member file `path` opened shared with its field CALL also named CALLSIGN and its index
// file (the same name, ".CDX") attached, order CALLSIGN controlling; the index is built with the
// orders CALLSIGN and NR when it does not exist. Null when the file is missing or no table.
std::unique_ptr<table::DbServer> openMemberFile(const std::string& path);

// Text `textNumber` in a Yes/No box titled as the member lists' windows; true on Yes.
bool askMembership(int textNumber);

// The message of a close whose pack found `path` held elsewhere.
std::string packDeferred(const std::string& path);

class MGDFILEUPDATE : public MGDFILEUPDATE_VO {
 public:
  // `server` is the member file as openMemberFile gives it; null leaves the grid empty.
  MGDFILEUPDATE(gui::Window* owner, std::unique_ptr<table::DbServer> server);
  ~MGDFILEUPDATE() override;
  xbase::Symbol className() const override;

  bool byNumber() const { return byNumber_; }
  bool packNeeded() const { return deleted_; }

  void PUSH_DELETE();
  void PUSH_NEW();
  // The registry's Edit File button, enabled again when the editor closes.
  void SETEPB(gui::Window* button);
  // The member file's full path: the caption becomes text 2290, ": " and its file name.
  void SETFN(const std::string& path);
  void SETBBFONT();
  // A double click on the CALL caption sorts by callsign, on the NR caption by member number.
  void CAPTIONDOUBLECLICK(const xbase::Value& event);

  // Shown with the grid focused, as after New and Delete: the keys go to the rows.
  void show(int command) override;
  bool queryClose() override;

 private:
  void sortBy(bool number);

  std::unique_ptr<table::DbServer> server_;
  std::weak_ptr<gui::Window> editButton_;
  std::string path_;
  bool byNumber_ = false;
  bool deleted_ = false;  // a member was deleted in this window
};

}  // namespace lists
