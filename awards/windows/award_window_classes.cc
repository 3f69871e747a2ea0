// The award result windows by name: each class gets the operations its member has.
#include <string>

#include "awards/dld/dld_levels.h"
#include "awards/dld/dld_start.h"
#include "awards/layouts/diplom_menu.h"
#include "awards/results/result_servers.h"
#include "awards/windows/award_dialogs.h"
#include "awards/windows/award_start.h"
#include "awards/windows/award_window.h"
#include "framework/grid/brwbbrowser.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"

namespace awards {

namespace {

using xbase::Value;

// Registers one member's layout class and then the window class that inherits from it by name.
// Operations shared by the members come first; the rest are added according to the member's
// fields, so a call by name finds just what that award offers.
void defineWindow(const AwardMember& m) {
  using W = AWARDDIPLOM;
  xbase::defineClass<AwardResultLayout>(m.layoutClass).inherits("DTAWINDOW");
  // The factory keeps this pointer and uses it whenever a window is created later, so the member
  // entry must live as long as the registered class.
  const AwardMember* member = &m;
  auto def = xbase::defineClass<W>(m.className);
  def.inherits(m.layoutClass)
      .factory([member](gui::Window* owner, Value, table::DbServer* server) {
        // A null server is passed on as it is; the constructor then makes its own.
        return gui::create<W>(owner, *member, server).get();
      })
      .access("BROWSER", [](W& w) -> gui::Window* { return w.grid(); })
      .method("SHOW",
              [](W& w) {
                // SHOW returns nothing itself, so the caller by name is given the window's value,
                // as with CELLSELECT below.
                w.SHOW();
                return w.value();
              })
      .method("QUERYCLOSE", [](W& w) { return w.queryClose(); })
      .method("DIPL_SAVE", &W::DIPL_SAVE)
      .method("SETSPB", [](W& w, gui::Window* button) { w.SETSPB(button); })
      .method("SET0ORDER", &W::SET0ORDER)
      .method("SETNULLORDER", &W::SETNULLORDER)
      .method("_SORTSTATUS", &W::_SORTSTATUS)
      .method("SWITCHINDEX", &W::SWITCHINDEX)
      .method("_BROWSERCOLOR", &W::_BROWSERCOLOR)
      .access("GETFREEZE", [](W& w) { return double(w.GETFREEZE()); })
      .method("SETBBFONT", &W::SETBBFONT)
      .method("SAVEBROWSERSETTINGS", &W::SAVEBROWSERSETTINGS)
      .method("NOTIFY", [](W& w, int code, Value d) { w.notify(code, d); })
      .assign("SETMODUS", [](W& w, std::string v) { w.state().mode = v; })
      .assign("SETFNAME", [](W& w, std::string v) { w.state().resultName = v; })
      .assign("MBCOUNT", [](W& w, std::uint32_t v) { w.state().bandCount = v; })
      .assign("SETSELBAND", [](W& w, std::uint32_t v) { w.state().selectedBand = v; })
      .assign("SETMODETEXT", [](W& w, std::string v) { w.state().modeText = v; })
      .assign("SETBANDTEXT", [](W& w, std::string v) { w.state().bandText = v; })
      .assign("SETLOTWSTATE", [](W& w, bool v) { w.state().lotw = v; });
  defineAwardAnswers(def);
  // Names as callers assign them; the layout's controls carry the same names with "DIPL" in front.
  std::vector<const char*> counters = {"ALLCOUNT", "CFMDACTCOUNT", "WRKDACTCOUNT",
                                       "WRKDMISSEDCOUNT"};
  // Counters for deleted entities exist for members with that row; there is none for missing
  // deleted ones, which matches counterOf in the alternate choice.
  if (m.hasDeletedRow())
    counters.insert(counters.end(), {"DELCOUNT", "CFMDDELCOUNT", "WRKDDELCOUNT"});
  for (const char* name : counters) {
    // Assigning "ALLCOUNT" writes the control "DIPLALLCOUNT". The lambda copies the string because
    // this local is gone after each pass of the loop.
    const std::string control = std::string("DIPL") + name;
    def.assign(name, [control](W& w, std::string text) { w.setCounter(control, text); });
  }
  // Each member gets one method for its entity line, with the name and arguments its kind of
  // entity needs.
  switch (m.entityLine) {
    case EntityLine::kDxLand:
      def.method("PUTDXLAND", [](W& w, std::string code, std::string name, int deleted) {
        w.PUTDXLAND(code, name, deleted);
      });
      break;
    case EntityLine::kIotaLand:
      def.method("PUTIOTALAND", [](W& w, std::string ref, std::string dxcc, std::string name) {
        w.PUTIOTALAND(ref, dxcc, name);
      });
      break;
    case EntityLine::kDok:
      def.method("PUTDOKNAME",
                 [](W& w, std::string dok, std::string name) { w.PUTDOKNAME(dok, name); });
      break;
    case EntityLine::kName:
      // The method name is built from the entity field: a field "WAZ" gives PUTWAZNAME.
      def.method("PUT" + std::string(m.entityField) + "NAME",
                 [](W& w, std::string code, std::string name) { w.PUTNAME(code, name); });
      break;
  }
  if (m.entityField == "DXCC")
    def.assign("PUTADDDXCC", [](W& w, xbase::Array list) { w.state().additionalDxcc = list; });
  // List windows have neither a QSO line nor band cells, so these names stay undefined there.
  if (m.multiBand()) {
    def.method("SETQSOINFO", [](W& w, std::string text) { w.SETQSOINFO(text); })
        .method("CELLSELECT", [](W& w) {
          w.CELLSELECT();
          return w.value();
        });
  }
  def.method("_ALTERNATECALL", &W::_ALTERNATECALL).method("DIPL_PRINT", &W::DIPL_PRINT);
  if (m.topList) def.method("DXCCTOPLIST", &W::DXCCTOPLIST);
  if (m.className == "DLDDIPLOM") {
    def.assign("SETDATE1", [](W& w, std::string v) { w.state().date1 = v; })
        .assign("SETDATE2", [](W& w, std::string v) { w.state().date2 = v; })
        .method("DLDEVALUATION", [](W& w) {
          const AwardWindowState& s = w.state();
          // The confirmed count is taken from the counter's caption, which takeCandidate refreshes
          // after a DOK row changes, so the levels follow an alternate choice.
          showDldLevels(w, w.counter("DIPLCFMDACTCOUNT"), s.bandText, s.modeText, s.date1, s.date2);
          // The grid is looked up by its control name and skipped if the layout has none.
          if (gui::Window* grid = w.control(w.member().grid)) grid->setFocus();
        });
  }
  if (m.adifExport) def.method("DIPLADIF", &W::DIPLADIF);
  // The WAE lists feed the award dialogs; `additionalWae` is also what the alternate choice
  // searches under its WAE rule.
  if (m.waeAwards) {
    def.assign("SETWAEVARS", [](W& w, xbase::Array v) { w.state().waePoints = v; })
        .assign("PUTADDWAE", [](W& w, xbase::Array v) { w.state().additionalWae = v; })
        .method("WAEEVALUATION", &W::WAEEVALUATION)
        .method("WAECLASSICEVAL", &W::WAECLASSICEVAL);
  }
}

}  // namespace

void registerAwardWindowClasses() {
  registerResultServerClasses();
  registerDiplomMenuClass();
  // The loop must go by reference: defineWindow stores the address of the entry, and a copy would
  // be gone after its pass.
  for (const AwardMember& m : awardMembers()) defineWindow(m);
  registerAwardDialogClasses();
  registerAwardStartClasses();
  registerDldClasses();
}

}  // namespace awards
