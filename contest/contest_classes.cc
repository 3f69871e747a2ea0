/*
 * Makes the contest windows, their pages and the number control creatable and callable by name. A
 * class is entered with its parent's name, a factory and the methods or accesses that can be
 * reached by name, and the layouts are registered in the same run. registerContestClasses first
 * has registerLiveClasses enter the live windows, then adds the evaluation window and its tab
 * pages. The names are plain strings the compiler cannot compare with their users, for example the
 * page names the CONTESTEVAL constructor hands to ADDTABPAGES, so a renamed class must be changed
 * in both places.
 */
#include "contest/contest_classes.h"

#include <string>

#include "contest/cccontesttext.h"
#include "contest/contesteval.h"
#include "contest/contestnummer.h"
#include "contest/digeval.h"
#include "contest/fdeval.h"
#include "contest/layouts/digeval_vo.h"
#include "contest/tabcontestdig.h"
#include "contest/tabcontestfd.h"
#include "contest/tabcontestuhf.h"
#include "contest/tabcontestwpx.h"
#include "contest/ukweval.h"
#include "contest/wpxeval.h"
#include "platform/gui/desktop.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"

namespace contest {

namespace {

using xbase::Value;

// A factory for a form class T(owner, id, server, extra); a server argument that is no table
// server counts as none.
template <class T>
auto formFactory() {
  // Arguments come in as loose values because callers by name may give fewer:
  // CONTESTEVAL::ADDTABPAGES creates a page with just an owner and an id. An id that is no number
  // becomes 0.
  return [](gui::Window* owner, Value id, Value server, Value extra) {
    // isObject is asked before asObject, so a NIL or a number in the server's place gives a null
    // server and not a failed conversion.
    auto* db = server.isObject() ? dynamic_cast<table::DbServer*>(server.asObject()) : nullptr;
    // What leaves the factory is a plain pointer without ownership, so a caller must not delete
    // the window.
    return gui::create<T>(owner, id.isNumber() ? static_cast<int>(id.asNumber()) : 0, db,
                          std::move(extra))
        .get();
  };
}

// Enters the windows that show scores and contest numbers while logging runs, kept apart from the
// evaluation window and its pages.
void registerLiveClasses() {
  // The list holds addresses because a braced list cannot hold references. A layout function added
  // here must therefore return a reference to an object that outlives the call, not a temporary.
  for (const gui::LayoutSpec* layout :
       {&fdEvalLayout(), &wpxEvalLayout(), &ukwEvalLayout(), &contestNummerLayout(),
        &digEvalLayout(), &digEvalVhfLayout()})
    gui::registerLayout(*layout);
  // The _VO class gets a factory as well, so the bare form can be created by name without the
  // behaviour of the class derived from it.
  xbase::defineClass<FDEVAL_VO>("FDEVAL_VO")
      .inherits("DTAWINDOW")
      .factory(formFactory<FDEVAL_VO>());
  // Members whose signatures need no conversion are bound directly by pointer. A method added to
  // the class has to be listed here too before it can be called by this name.
  xbase::defineClass<FDEVAL>("FDEVAL")
      .inherits("FDEVAL_VO")
      .factory(formFactory<FDEVAL>())
      .method("FDDISPLAY", &FDEVAL::FDDISPLAY)
      .method("FDPUNKTE", &FDEVAL::FDPUNKTE)
      .method("FDPUNKTEINIT", &FDEVAL::FDPUNKTEINIT)
      .method("FDREFRESH", &FDEVAL::FDREFRESH)
      .method("RESETPOINTS", &FDEVAL::RESETPOINTS);
  xbase::defineClass<WPXEVAL_VO>("WPXEVAL_VO")
      .inherits("DTAWINDOW")
      .factory(formFactory<WPXEVAL_VO>());
  // The same five roles as for FDEVAL are entered under WPX names: display, points, their initial
  // setting, refresh and reset. RESETPOINTS keeps one name in both classes, so it can be called
  // without knowing which window is open.
  xbase::defineClass<WPXEVAL>("WPXEVAL")
      .inherits("WPXEVAL_VO")
      .factory(formFactory<WPXEVAL>())
      .method("WPXDISPLAY", &WPXEVAL::WPXDISPLAY)
      .method("WPXPUNKTE", &WPXEVAL::WPXPUNKTE)
      .method("WPXPUNKTEINIT", &WPXEVAL::WPXPUNKTEINIT)
      .method("WPXREFRESH", &WPXEVAL::WPXREFRESH)
      .method("RESETPOINTS", &WPXEVAL::RESETPOINTS);
  xbase::defineClass<UKWEVAL_VO>("UKWEVAL_VO")
      .inherits("DTAWINDOW")
      .factory(formFactory<UKWEVAL_VO>());
  // Points and refresh are the two names entered here. Code that drives the score windows by name
  // cannot count on a display, an initial setting or a RESETPOINTS for this one.
  xbase::defineClass<UKWEVAL>("UKWEVAL")
      .inherits("UKWEVAL_VO")
      .factory(formFactory<UKWEVAL>())
      .method("UKWPUNKTE", &UKWEVAL::UKWPUNKTE)
      .method("UKWREFRESH", &UKWEVAL::UKWREFRESH);
  // The control has its own factory because its constructor takes an origin and a size where the
  // forms take a server and an extra value; both stay at their defaults. CTEXT is wrapped since it
  // takes a view while the argument arrives as a string. The view is valid during the call, and
  // CTEXT makes its own copy.
  xbase::defineClass<CCCONTESTTEXT>("CCCONTESTTEXT")
      .inherits("CUSTOMCONTROL")
      .factory(
          [](gui::Window* owner, int id) { return gui::create<CCCONTESTTEXT>(owner, id).get(); })
      .method("CTEXT", [](CCCONTESTTEXT& c, const std::string& text) { c.CTEXT(text); })
      .method("REPAINT", &CCCONTESTTEXT::REPAINT)
      .method("DRAWBACKGROUND", &CCCONTESTTEXT::DRAWBACKGROUND)
      .method("DRAWTEXT", &CCCONTESTTEXT::DRAWTEXT);
  xbase::defineClass<CONTESTNUMMER_VO>("CONTESTNUMMER_VO")
      .inherits("DTAWINDOW")
      .factory(formFactory<CONTESTNUMMER_VO>());
  // GETPOS is an access, so it is read like a property. Its result becomes a double, which holds
  // every 32-bit position exactly.
  xbase::defineClass<CONTESTNUMMER>("CONTESTNUMMER")
      .inherits("CONTESTNUMMER_VO")
      .factory(formFactory<CONTESTNUMMER>())
      .access("GETPOS", [](CONTESTNUMMER& w) { return double(w.GETPOS()); })
      .method("CONTESTNBR",
              [](CONTESTNUMMER& w, const std::string& report) { w.CONTESTNBR(report); })
      .method("REFRESHPB", &CONTESTNUMMER::REFRESHPB);
  xbase::defineClass<DIGEVAL_VO>("DIGEVAL_VO")
      .inherits("DTAWINDOW")
      .factory(formFactory<DIGEVAL_VO>());
  // Five names as for FDEVAL and WPXEVAL, with DIG in place of their prefixes and the shared
  // RESETPOINTS.
  xbase::defineClass<DIGEVAL>("DIGEVAL")
      .inherits("DIGEVAL_VO")
      .factory(formFactory<DIGEVAL>())
      .method("DIGDISPLAY", &DIGEVAL::DIGDISPLAY)
      .method("DIGPUNKTE", &DIGEVAL::DIGPUNKTE)
      .method("DIGPUNKTEINIT", &DIGEVAL::DIGPUNKTEINIT)
      .method("DIGREFRESH", &DIGEVAL::DIGREFRESH)
      .method("RESETPOINTS", &DIGEVAL::RESETPOINTS);
  xbase::defineClass<DIGEVALVHF_VO>("DIGEVALVHF_VO")
      .inherits("DTAWINDOW")
      .factory(formFactory<DIGEVALVHF_VO>());
  // The parent is the VHF form and not DIGEVAL, so the display, initial-setting and reset names
  // entered for DIGEVAL are not taken over here.
  xbase::defineClass<DIGEVALVHF>("DIGEVALVHF")
      .inherits("DIGEVALVHF_VO")
      .factory(formFactory<DIGEVALVHF>())
      .method("DIGPUNKTE", &DIGEVALVHF::DIGPUNKTE)
      .method("DIGREFRESH", &DIGEVALVHF::DIGREFRESH);
}

}  // namespace

// In each pair the parent is entered before the class that names it in inherits; keep that order
// for new pairs. DTAWINDOW, TABWINDOW and CUSTOMCONTROL are named as parents but not entered here.
void registerContestClasses() {
  registerLiveClasses();
  // The layouts of the evaluation window and its four pages go in ahead of the classes that show
  // them.
  gui::registerLayout(contestEvalLayout());
  gui::registerLayout(tabContestFdLayout());
  gui::registerLayout(tabContestUhfLayout());
  gui::registerLayout(tabContestWpxLayout());
  gui::registerLayout(tabContestDigLayout());
  xbase::defineClass<CONTESTEVAL_VO>("CONTESTEVAL_VO")
      .inherits("DTAWINDOW")
      .factory(formFactory<CONTESTEVAL_VO>());
  // Sender data and the log path are accesses, but reading FDLOGFILE is more than a look: with the
  // path field focused it can check a typed path, show a message and move the focus. The file
  // methods pass the whole-number handle that OPENDATEI returns.
  xbase::defineClass<CONTESTEVAL>("CONTESTEVAL")
      .inherits("CONTESTEVAL_VO")
      .factory(formFactory<CONTESTEVAL>())
      .method("ADDTABPAGES",
              [](CONTESTEVAL& w, Value tabs, xbase::Array rows) {
                // A value that is no tab control makes the call do nothing.
                if (auto* t = tabs.objectAs<gui::TabControl>()) w.ADDTABPAGES(*t, rows);
              })
      .access("GETTABPAGES", [](CONTESTEVAL& w) { return w.GETTABPAGES(); })
      .method("CONTESTLOGFILEPB", &CONTESTEVAL::CONTESTLOGFILEPB)
      .access("FDCALL", [](CONTESTEVAL& w) { return w.FDCALL(); })
      .access("FDLOGFILE", [](CONTESTEVAL& w) { return w.FDLOGFILE(); })
      .method("WRITEDATEI", [](CONTESTEVAL& w, int handle,
                               const std::string& text) { w.WRITEDATEI(handle, text); })
      .method("OPENDATEI",
              [](CONTESTEVAL& w, const std::string& name) { return w.OPENDATEI(name); })
      .method("CLOSEDATEI", [](CONTESTEVAL& w, int handle) { w.CLOSEDATEI(handle); })
      .method("FOCUS2LOGFILE", &CONTESTEVAL::FOCUS2LOGFILE)
      .access("FDDATE", [](CONTESTEVAL& w) { return w.FDDATE(); })
      .method("SHOWRESULT", [](CONTESTEVAL& w, const std::string& name) { w.SHOWRESULT(name); })
      .access("FDNAME", [](CONTESTEVAL& w) { return w.FDNAME(); })
      .access("FDSTREET", [](CONTESTEVAL& w) { return w.FDSTREET(); })
      .access("FDZIP", [](CONTESTEVAL& w) { return w.FDZIP(); })
      .access("FDCITY", [](CONTESTEVAL& w) { return w.FDCITY(); })
      .access("FDCOUNTRY", [](CONTESTEVAL& w) { return w.FDCOUNTRY(); });
  // The pages descend from TABWINDOW, whereas the free-standing windows descend from DTAWINDOW.
  xbase::defineClass<TABCONTESTFD_VO>("TABCONTESTFD_VO")
      .inherits("TABWINDOW")
      .factory(formFactory<TABCONTESTFD_VO>());
  // This name is the first column of a row in the CONTESTEVAL constructor, and the page is created
  // through it. The other three page classes are tied to their rows in the same way.
  xbase::defineClass<TABCONTESTFD>("TABCONTESTFD")
      .inherits("TABCONTESTFD_VO")
      .factory(formFactory<TABCONTESTFD>())
      .method("FDCONTESTSTARTPB", &TABCONTESTFD::FDCONTESTSTARTPB)
      .method("PRT_FDLOG", &TABCONTESTFD::PRT_FDLOG)
      .method("PRT_CALL", &TABCONTESTFD::PRT_CALL)
      .method("PRT_DXCA", &TABCONTESTFD::PRT_DXCA);
  xbase::defineClass<TABCONTESTUHF_VO>("TABCONTESTUHF_VO")
      .inherits("TABWINDOW")
      .factory(formFactory<TABCONTESTUHF_VO>());
  xbase::defineClass<TABCONTESTUHF>("TABCONTESTUHF")
      .inherits("TABCONTESTUHF_VO")
      .factory(formFactory<TABCONTESTUHF>())
      .method("DISPGROUP", &TABCONTESTUHF::DISPGROUP)
      .method("PRT_UKWLOG", &TABCONTESTUHF::PRT_UKWLOG)
      .method("UHFCONTESTSTARTPB", &TABCONTESTUHF::UHFCONTESTSTARTPB)
      .method("FOCUS2LOCATOR", &TABCONTESTUHF::FOCUS2LOCATOR);
  xbase::defineClass<TABCONTESTWPX_VO>("TABCONTESTWPX_VO")
      .inherits("TABWINDOW")
      .factory(formFactory<TABCONTESTWPX_VO>());
  // PRINTWPX is wrapped to fix the types of its arguments: the array of rows, the page number,
  // then the file handle.
  xbase::defineClass<TABCONTESTWPX>("TABCONTESTWPX")
      .inherits("TABCONTESTWPX_VO")
      .factory(formFactory<TABCONTESTWPX>())
      .method("WPXCONTESTSTARTPB", &TABCONTESTWPX::WPXCONTESTSTARTPB)
      .method("CALC_WPX", &TABCONTESTWPX::CALC_WPX)
      .method("PRT_WPXLOG", &TABCONTESTWPX::PRT_WPXLOG)
      .method("PRINTWPX", [](TABCONTESTWPX& w, xbase::Array rows, int page,
                             int handle) { w.PRINTWPX(rows, page, handle); })
      .method("PRT_WPX", &TABCONTESTWPX::PRT_WPX);
  xbase::defineClass<TABCONTESTDIG_VO>("TABCONTESTDIG_VO")
      .inherits("TABWINDOW")
      .factory(formFactory<TABCONTESTDIG_VO>());
  // PRT_DIG and PRINTDIG both end with the file handle, but PRINTDIG has a page number before it,
  // so their argument lists are not interchangeable.
  xbase::defineClass<TABCONTESTDIG>("TABCONTESTDIG")
      .inherits("TABCONTESTDIG_VO")
      .factory(formFactory<TABCONTESTDIG>())
      .method("DIGCONTESTSTARTPB", &TABCONTESTDIG::DIGCONTESTSTARTPB)
      .method("PRT_DIGLOGKW", &TABCONTESTDIG::PRT_DIGLOGKW)
      .method("PRT_DIGLOGUKW", &TABCONTESTDIG::PRT_DIGLOGUKW)
      .method("PRT_DIG", [](TABCONTESTDIG& p, xbase::Array numbers,
                            int handle) { p.PRT_DIG(numbers, handle); })
      .method("PRINTDIG", [](TABCONTESTDIG& p, xbase::Array grid, int page,
                             int handle) { p.PRINTDIG(grid, page, handle); })
      .method("FOCUS2LOCATOR", &TABCONTESTDIG::FOCUS2LOCATOR)
      .method("PRT_DXCA", &TABCONTESTDIG::PRT_DXCA)
      // The focus-change event by name: the edit and whether it gains the focus.
      .method("EDITFOCUSCHANGE", [](TABCONTESTDIG& p, Value edit, bool gained) {
        // The event carries the edit as a loose value; anything that is no window is ignored.
        if (auto* w = edit.objectAs<gui::Window>()) p.editFocusChange(*w, gained);
      });
}

}  // namespace contest
