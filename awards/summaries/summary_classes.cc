#include "awards/summaries/summary_classes.h"

#include "awards/summaries/doksum.h"
#include "awards/summaries/dxccsum.h"
#include "awards/summaries/matrix_dialogs.h"
#include "awards/summaries/veldltoplist.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"

namespace awards {
namespace {

using namespace summaries;

template <typename W>
auto listSelect() {
  return [](W& d, xbase::Value list) {
    if (auto* w = list.objectAs<gui::Window>()) d.listBoxSelect(*w);
  };
}

template <typename W>
auto click() {
  return [](W& d, xbase::Value button) {
    if (auto* w = button.objectAs<gui::Window>()) d.buttonClick(*w);
  };
}

}  // namespace

void registerSummaryClasses() {
  registerSummaryLayouts();
  registerListLayouts();
  xbase::defineClass<DXCCSUM_VO>("DXCCSUM_VO").inherits("DATADIALOG");
  xbase::defineClass<DXCCSUM>("DXCCSUM")
      .inherits("DXCCSUM_VO")
      .factory([](gui::Window* owner) { return gui::create<DXCCSUM>(owner).get(); })
      .method("FILLBANDVALUES", &DXCCSUM::FILLBANDVALUES)
      .method("FILTERONPB", &DXCCSUM::FILTERONPB)
      .method("FILTEROFFPB", &DXCCSUM::FILTEROFFPB)
      .method("COUNTVALUES", &DXCCSUM::COUNTVALUES)
      .method("PUTVALUES", &DXCCSUM::PUTVALUES)
      .method("PRINTPB", &DXCCSUM::PRINTPB)
      .method("FILLVALUES", &DXCCSUM::FILLVALUES)
      .method("STARTPB", &DXCCSUM::STARTPB)
      .method("MODESPB", &DXCCSUM::MODESPB);

  xbase::defineClass<DOKSUM_VO>("DOKSUM_VO").inherits("DATADIALOG");
  xbase::defineClass<DOKSUM>("DOKSUM")
      .inherits("DOKSUM_VO")
      .factory([](gui::Window* owner) { return gui::create<DOKSUM>(owner).get(); })
      .method("DOKSB", &DOKSUM::DOKSB)
      .method("CREATEDOKARR",
              [](DOKSUM& d, std::string prefix) {
                xbase::Array doks;
                for (const std::string& s : d.CREATEDOKARR(prefix)) doks.add(xbase::Value(s));
                return xbase::Value(doks);
              })
      .method("PRINTPB", &DOKSUM::PRINTPB)
      .assign("SETTOTALDOKTEXT", [](DOKSUM& d, std::string text) { d.SETTOTALDOKTEXT(text); })
      .method("FILTERONPB", &DOKSUM::FILTERONPB)
      .method("FILTEROFFPB", &DOKSUM::FILTEROFFPB)
      .method("BUTTONCLICK", click<DOKSUM>());

  xbase::defineClass<VELDXCCLIST_VO>("VELDXCCLIST_VO").inherits("DLGWINDOW");
  xbase::defineClass<VELDXCCLIST>("VELDXCCLIST")
      .inherits("VELDXCCLIST_VO")
      .factory([](gui::Window* owner) { return gui::create<VELDXCCLIST>(owner).get(); })
      .method("VELSTATSTARTPB", &VELDXCCLIST::VELSTATSTARTPB)
      .method("OPENDATEI", &VELDXCCLIST::OPENDATEI)
      .method("WRITEDATEI", [](VELDXCCLIST& d, std::string text) { d.WRITEDATEI(text); })
      .method("CLOSEDATEI", &VELDXCCLIST::CLOSEDATEI)
      .method("BUTTONCLICK", click<VELDXCCLIST>())
      .method("LISTBOXSELECT", listSelect<VELDXCCLIST>());

  xbase::defineClass<VELDOKLIST_VO>("VELDOKLIST_VO").inherits("DLGWINDOW");
  xbase::defineClass<VELDOKLIST>("VELDOKLIST")
      .inherits("VELDOKLIST_VO")
      .factory([](gui::Window* owner) { return gui::create<VELDOKLIST>(owner).get(); })
      .method("VELSTATSTARTPB", &VELDOKLIST::VELSTATSTARTPB)
      .method("OPENDATEI", &VELDOKLIST::OPENDATEI)
      .method("WRITEDATEI", [](VELDOKLIST& d, std::string text) { d.WRITEDATEI(text); })
      .method("CLOSEDATEI", &VELDOKLIST::CLOSEDATEI)
      .method("CREATEDOKARR",
              [](VELDOKLIST& d) {
                xbase::Array doks;
                for (const std::string& s : d.CREATEDOKARR().value_or(std::vector<std::string>{}))
                  doks.add(xbase::Value(s));
                return xbase::Value(doks);
              })
      .method("BUTTONCLICK", click<VELDOKLIST>())
      .method("LISTBOXSELECT", listSelect<VELDOKLIST>());

  xbase::defineClass<VELDLTOPLIST_VO>("VELDLTOPLIST_VO").inherits("DLGWINDOW");
  xbase::defineClass<VELDLTOPLIST>("VELDLTOPLIST")
      .inherits("VELDLTOPLIST_VO")
      .factory([](gui::Window* owner) { return gui::create<VELDLTOPLIST>(owner).get(); })
      .method("VELSTATSTARTPB", &VELDLTOPLIST::VELSTATSTARTPB)
      .method("OPENDATEI", &VELDLTOPLIST::OPENDATEI)
      .method("WRITEDATEI", [](VELDLTOPLIST& d, std::string text) { d.WRITEDATEI(text); })
      .method("CLOSEDATEI", &VELDLTOPLIST::CLOSEDATEI)
      .method("WRITELOGHEADER",
              [](VELDLTOPLIST& d, std::string band, int page) { d.WRITELOGHEADER(band, page); })
      .method("BUTTONCLICK", click<VELDLTOPLIST>());
}

}  // namespace awards
