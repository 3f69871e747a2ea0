// DOKUPDATE: the DOK table editor. The DOK table in a grid page and a form page over one server;
// a toolbar search box that finds the first DOK beginning with the typed text, within the DXCC
// prefix chosen in the toolbar's drop-down; New appends a blank record and edits it in the form;
// Delete asks first. Deleted records are hidden on the window's own server only, and removed by
// one pack at close after a confirmed delete. GUI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "browse/log_grid.h"
#include "platform/gui/toolbar.h"
#include "reference/dokupdate_vo.h"

namespace browse {
class SUCHE_SINGLELINEEDIT;
}

namespace gui {
class ComboBox;
}

namespace reference {

class TABDOKBROWSE;
class TABDOKFORM;

class DOKUPDATE : public DOKUPDATE_VO {
 public:
  explicit DOKUPDATE(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                     xbase::Value extra = {});
  ~DOKUPDATE() override;
  xbase::Symbol className() const override;

  TABDOKBROWSE* gridPage() const { return gridPage_; }
  TABDOKFORM* formPage() const { return formPage_; }
  browse::SUCHE_SINGLELINEEDIT* searchBox() const { return search_; }
  gui::ComboBox* dxccChoice() const { return dxcc_; }
  // "ALL", then each DXCC prefix of the table once.
  const std::vector<std::string>& GETDXCCLIST() const { return dxccList_; }
  bool packNeeded() const { return deleted_; }

  void CREATETOOLBARCONTROLS();
  void DATENSATZSUCHE();
  void PUSH_NEW();
  void PUSH_DELETE();
  void _BROWSERCOLOR();
  void SETBBFONT();
  // Chooses the prefix of drop-down item `index` (0: "ALL").
  void chooseDxcc(int index);

  void editChange(gui::Window& edit) override;
  void listBoxSelect(gui::Window& list) override;
  bool menuCommand(const gui::MenuCommandEvent& e) override;
  bool queryClose() override;
  void resized() override;

 private:
  void ADDTABPAGES(gui::TabControl& tabs);
  void packAtClose();

  std::shared_ptr<gui::ToolBar> toolBar_;
  browse::SUCHE_SINGLELINEEDIT* search_ = nullptr;  // owned by the toolbar
  gui::ComboBox* dxcc_ = nullptr;                   // owned by the toolbar
  TABDOKBROWSE* gridPage_ = nullptr;                // owned by the tab control
  TABDOKFORM* formPage_ = nullptr;                  // owned by the tab control
  std::vector<std::string> dxccList_;
  std::string chosenDxcc_;  // empty, or the chosen prefix padded to 5 characters
  bool deleted_ = false;    // a delete was confirmed in this window
  bool closed_ = false;
};

class TABDOKBROWSE : public TABDOKBROWSE_VO {
 public:
  explicit TABDOKBROWSE(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                        xbase::Value extra = {});
  xbase::Symbol className() const override;
  int GETFREEZE() const { return grid_.GETFREEZE(); }
  void SAVEBROWSERSETTINGS() { grid_.SAVEBROWSERSETTINGS(); }
  xbase::Value CELLEDIT(const xbase::Value& event);
  std::int64_t dispatch(const gui::Message& m) override;

 private:
  browse::LogGrid grid_;
};

class TABDOKFORM : public TABDOKFORM_VO {
 public:
  explicit TABDOKFORM(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                      xbase::Value extra = {});
  xbase::Symbol className() const override;
  void show(int command) override;
};

}  // namespace reference
