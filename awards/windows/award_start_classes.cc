// The award start windows and the mode editor by name, with each start window's engine methods.
#include "awards/dxcc_evaluation.h"
#include "awards/iota_evaluation.h"
#include "awards/template_evaluation.h"
#include "awards/wae_evaluation.h"
#include "awards/windows/award_start.h"
#include "awards/windows/mode_editor.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"

namespace awards {

namespace {

using W = AWARDSTART;

// <AW>CDB: the result tables of a new run, by the engine's own method.
template <typename E, bool (E::*Create)(std::string_view)>
void defineCreate(xbase::ClassDef<W>& def, const char* name) {
  // The cast is unchecked: E must be the class that the award row's makeEngine builds. Taking the
  // method as a template argument lets one lambda serve the awards whose table creation takes the
  // run kind.
  def.method(name,
             [](W& w, std::string kind) { return (static_cast<E&>(w.engine()).*Create)(kind); });
}

void defineStart(const StartAward& a) {
  // The factory captures this pointer and uses it whenever a window is created later, so the rows
  // of startAwards() must stay in place after registration.
  const StartAward* award = &a;
  auto def = xbase::defineClass<W>(a.className);
  def.inherits("DIPLOMPRO_VO")
      .factory([award](gui::Window* owner) { return gui::create<W>(owner, *award).get(); })
      .method("DIPLMODEPB", &W::DIPLMODEPB)
      .method("DIPLSTARTPB", &W::DIPLSTARTPB)
      .method("QUERYCLOSE", [](W& w) { return w.queryClose(); });
  // The WAE method takes no mode item, so it reads MODEITEM from the fields; a caller by name must
  // have set that first, as DIPLSTARTPB does before its own evaluate call. The other awards
  // receive the item as an argument.
  if (a.award == Award::kWae) {
    def.method(a.engineName,
               [](W& w, int band, std::string mode, bool lotw, std::string kind, std::string base) {
                 return w.evaluate({.bandItem = band,
                                    .modeItem = w.fields().MODEITEM,
                                    .modeName = mode,
                                    .lotw = lotw,
                                    .runKind = kind,
                                    .base = base});
               });
  } else {
    // Arguments are matched by position: the mode item comes before the mode name, and the result
    // file base comes last.
    def.method(a.engineName, [](W& w, int band, int modeItem, std::string mode, bool lotw,
                                std::string kind, std::string base) {
      return w.evaluate({.bandItem = band,
                         .modeItem = modeItem,
                         .modeName = mode,
                         .lotw = lotw,
                         .runKind = kind,
                         .base = base});
    });
  }
  // Each case must name the evaluation class that belongs to its award, because the methods cast
  // the window's engine to it without a check. DXCC and WAE also offer GET_LAND, and WAECDB
  // differs from the other creators in taking no run kind.
  switch (a.award) {
    case Award::kDxcc:
      defineCreate<DxccEvaluation, &DxccEvaluation::DXCCCDB>(def, "DXCCCDB");
      def.method("GET_LAND", [](W& w, std::string code) {
        return static_cast<DxccEvaluation&>(w.engine()).GET_LAND(code);
      });
      break;
    case Award::kIota:
      defineCreate<IotaEvaluation, &IotaEvaluation::IOTACDB>(def, "IOTACDB");
      break;
    case Award::kWaz:
      defineCreate<WazEvaluation, &WazEvaluation::WAZCDB>(def, "WAZCDB");
      break;
    case Award::kWas:
      defineCreate<WasEvaluation, &WasEvaluation::WASCDB>(def, "WASCDB");
      break;
    case Award::kWac:
      defineCreate<WacEvaluation, &WacEvaluation::WACCDB>(def, "WACCDB");
      break;
    case Award::kWae:
      def.method("WAECDB", [](W& w) { return static_cast<WaeEvaluation&>(w.engine()).WAECDB(); })
          .method("GET_LAND", [](W& w, std::string code) {
            return static_cast<WaeEvaluation&>(w.engine()).GET_LAND(code);
          });
      break;
  }
}

}  // namespace

// Each base class is registered ahead of the classes that name it in inherits. The two _VO classes
// get no factory here, so these calls give no way to create them by name.
void registerAwardStartClasses() {
  xbase::defineClass<DIPLOMPRO_VO>("DIPLOMPRO_VO").inherits("DTAWINDOW");
  for (const StartAward& a : startAwards()) defineStart(a);
  xbase::defineClass<ALLDIPLOMMODE_VO>("ALLDIPLOMMODE_VO").inherits("DATADIALOG");
  using E = ALLDIPLOMMODE;
  xbase::defineClass<E>("ALLDIPLOMMODE")
      .inherits("ALLDIPLOMMODE_VO")
      .factory([](gui::Window* owner) { return gui::create<E>(owner).get(); })
      .assign("DIPLART", [](E& e, std::string type) { e.setAwardType(type); })
      .method("MODIFYMODEWINDOW", &E::MODIFYMODEWINDOW)
      .method("SAVEMODESPB", &E::SAVEMODESPB);
}

}  // namespace awards
