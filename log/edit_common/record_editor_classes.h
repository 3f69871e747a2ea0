// The names the record editors (record_editor.h) and their pages share, by which menus, buttons,
// the find window, the callbook window, the county picker and the shell reach them. Each editor's
// class definition adds these to its own names.
#pragma once

#include <string>

#include "framework/windows/dtawindow.h"
#include "log/edit_common/record_editor.h"
#include "log/edit_common/record_pages.h"
#include "platform/gui/tabcontrol.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"

namespace logbook {

// REQUIRES: W derives from framework::DTAWINDOW and RecordEditor.
template <class W>
void defineRecordEditorNames(xbase::ClassDef<W>& def) {
  using xbase::Value;
  def.access("SERVER", [](W& w) -> xbase::Object* { return w.server(); })
      .access("TABCONTROL", [](W& w) -> gui::Window* { return w.tabControl(); })
      .access("GETTABPAGES", [](W& w) { return Value(w.GETTABPAGES()); })
      .method("UPDATEFARCAPTION", [](W& w, std::string caption,
                                     std::string field) { w.UPDATEFARCAPTION(caption, field); })
      .method("SRCHLOG", [](W& w, std::string text, std::string direction, bool matchCase,
                            bool prefix) { return w.SRCHLOG(text, direction, matchCase, prefix); })
      .method("SRCHLOGR", [](W& w, std::string text, bool matchCase,
                             bool prefix) { return w.SRCHLOGR(text, matchCase, prefix); })
      .method("REPLLOG", [](W& w, std::string text, std::string with, bool matchCase,
                            bool prefix) { return w.REPLLOG(text, with, matchCase, prefix); })
      .method("PUTUSSTATE", [](W& w, std::string state) { w.PUTUSSTATE(state); })
      .method("PUTUSCOUNTY", [](W& w, std::string county) { w.PUTUSCOUNTY(county); })
      .method("REPLALLLOG",
              [](W& w, std::string text, std::string with, bool matchCase, bool prefix) {
                return w.REPLALLLOG(text, with, matchCase, prefix);
              });
  const std::pair<const char*, void (W::*)()> plain[] = {
      {"_BROWSERCOLOR", &W::_BROWSERCOLOR},
      {"SETBBFONT", &W::SETBBFONT},
      {"_LE_MARK", &W::_LE_MARK},
      {"_LE_NOTIZ", &W::_LE_NOTIZ},
      {"PUSH_NOTIZ", &W::PUSH_NOTIZ},
      {"DELLENOTIZ", &W::DELLENOTIZ},
      {"_FINDREPLACE", &W::_FINDREPLACE},
      {"_LE_CALLBOOK", &W::_LE_CALLBOOK},
      {"_LE_FINDCALLBOOK", &W::_LE_FINDCALLBOOK},
      {"ENACBPB", &W::ENACBPB},
      {"PUSH_CB_ALL", &W::PUSH_CB_ALL},
      {"PUSH_CB_SEL", &W::PUSH_CB_SEL},
      {"DELCALLBOOK", &W::DELCALLBOOK},
      {"_SHOWCOUNTIES", &W::_SHOWCOUNTIES},
      {"_SHOWALLCOUNTIES", &W::_SHOWALLCOUNTIES},
  };
  for (const auto& [name, fn] : plain) def.method(name, [fn = fn](W& w) { (w.*fn)(); });
}

// The grid page's names; `browser` is the grid's own name besides BROWSER. REQUIRES: P derives
// from framework::TABWINDOW and RecordGridPage.
template <class P>
void defineRecordGridPageNames(xbase::ClassDef<P>& def, const char* browser) {
  using xbase::Value;
  def.access("SERVER", [](P& p) -> xbase::Object* { return p.server(); })
      .access(browser, [](P& p) -> gui::Window* { return p.recordGrid(); })
      .access("BROWSER", [](P& p) -> gui::Window* { return p.recordGrid(); })
      .access("GETFREEZE", [](P& p) { return p.GETFREEZE(); })
      .method("SAVEBROWSERSETTINGS", &P::SAVEBROWSERSETTINGS)
      .method("SETAWARDTITLE", &P::SETAWARDTITLE)
      .method("CELLSELECT", &P::CELLSELECT)
      .method("CAPTIONCLICK", [](P& p, Value e) { p.CAPTIONCLICK(e); })
      .method("CELLEDIT", [](P& p, Value e) { return p.CELLEDIT(e); });
  // The grid's context-menu commands go one level up, to the page, which hands them on to the
  // editor it lies in.
  using Command = void (RecordEditor::*)();
  const std::pair<const char*, Command> commands[] = {
      {"_BROWSERCOLOR", &RecordEditor::_BROWSERCOLOR},
      {"_SHOWCOUNTIES", &RecordEditor::_SHOWCOUNTIES},
      {"_SHOWALLCOUNTIES", &RecordEditor::_SHOWALLCOUNTIES},
  };
  for (const auto& [name, fn] : commands)
    def.method(name, [fn = fn](P& p) {
      if (RecordEditor* editor = recordEditorOf(p)) (editor->*fn)();
    });
}

// The form page's names. REQUIRES: F derives from framework::TABWINDOW and RecordFormPage.
template <class F>
void defineRecordFormPageNames(xbase::ClassDef<F>& def) {
  def.access("SERVER", [](F& p) -> xbase::Object* { return p.server(); })
      .method("SETAWARDTITLE", &F::SETAWARDTITLE)
      .method("FOCUSTOUSSTATE", &F::FOCUSTOUSSTATE)
      .method("FOCUSTOUSCOUNTY", &F::FOCUSTOUSCOUNTY);
  // The county commands of the US fields' context menus, handed on to the editor.
  using Command = void (RecordEditor::*)();
  const std::pair<const char*, Command> commands[] = {
      {"_SHOWCOUNTIES", &RecordEditor::_SHOWCOUNTIES},
      {"_SHOWALLCOUNTIES", &RecordEditor::_SHOWALLCOUNTIES},
  };
  for (const auto& [name, fn] : commands)
    def.method(name, [fn = fn](F& p) {
      if (RecordEditor* editor = recordEditorOf(p)) (editor->*fn)();
    });
}

}  // namespace logbook
