#include "maintenance/maintenance_classes.h"

#include "maintenance/logbackup.h"
#include "maintenance/logrestore.h"
#include "maintenance/lotw_report.h"
#include "maintenance/lotwrecqsl.h"
#include "maintenance/qslimageupdate.h"
#include "maintenance/recalcpoints.h"
#include "maintenance/refreshlogfile.h"
#include "maintenance/velformatdialog.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"

namespace maintenance {

void registerMaintenanceClasses() {
  xbase::defineClass<LOGBACKUP_VO>("LOGBACKUP_VO").inherits("DATADIALOG");
  xbase::defineClass<LOGBACKUP>("LOGBACKUP")
      .inherits("LOGBACKUP_VO")
      .factory([](gui::Window* owner) { return gui::create<LOGBACKUP>(owner).get(); })
      .method("LOGBKDRIVEPB", &LOGBACKUP::LOGBKDRIVEPB)
      .method("LOGBKBRWPB", &LOGBACKUP::LOGBKBRWPB)
      .method("LOGBKSTARTPB", &LOGBACKUP::LOGBKSTARTPB);
  xbase::defineClass<LOGRESTORE_VO>("LOGRESTORE_VO").inherits("DATADIALOG");
  xbase::defineClass<LOGRESTORE>("LOGRESTORE")
      .inherits("LOGRESTORE_VO")
      .factory([](gui::Window* owner) { return gui::create<LOGRESTORE>(owner).get(); })
      .method("LOGRESTDRIVEPB", &LOGRESTORE::LOGRESTDRIVEPB)
      .method("LOGRESTBRWSRCPB", &LOGRESTORE::LOGRESTBRWSRCPB)
      .method("LOGRESTBRWDESTPB", &LOGRESTORE::LOGRESTBRWDESTPB)
      .method("LOGRESTSTARTPB", &LOGRESTORE::LOGRESTSTARTPB)
      .method("COPY_NOTIZ", [](LOGRESTORE& w) { w.COPY_NOTIZ(); });
  xbase::defineClass<LOGRESTCF_VO>("LOGRESTCF_VO").inherits("DATADIALOG");
  xbase::defineClass<LOGRESTCF>("LOGRESTCF")
      .inherits("LOGRESTCF_VO")
      .factory([](gui::Window* owner) { return gui::create<LOGRESTCF>(owner).get(); })
      .method("DUPLICATEOKPB", &LOGRESTCF::DUPLICATEOKPB);
  xbase::defineClass<VELFORMATDIALOG>("VELFORMATDIALOG")
      .factory([](gui::Window* owner, xbase::Value drive) {
        return std::make_shared<VELFORMATDIALOG>(owner, drive);
      })
      .property("DRIVE", &VELFORMATDIALOG::DRIVE)
      .property("QUICKFORMAT", &VELFORMATDIALOG::QUICKFORMAT)
      .property("SYSTEM", &VELFORMATDIALOG::SYSTEM)
      .method("SHOW", &VELFORMATDIALOG::SHOW);
  defineRefreshClasses();
  xbase::defineClass<LOTWRECQSL_VO>("LOTWRECQSL_VO").inherits("DATADIALOG");
  xbase::defineClass<LOTWRECQSL>("LOTWRECQSL")
      .inherits("LOTWRECQSL_VO")
      .factory([](gui::Window* owner) { return gui::create<LOTWRECQSL>(owner).get(); })
      .method("BROWSEPB", &LOTWRECQSL::BROWSEPB)
      .method("STARTPB", &LOTWRECQSL::STARTPB)
      .method("READADIFRECORD", &LOTWRECQSL::READADIFRECORD)
      .method("OPENLOTWREPORTFILE", &LOTWRECQSL::OPENLOTWREPORTFILE)
      .method("SEPARATE_CALL", [](LOTWRECQSL&, xbase::Value call) {
        return xbase::Value(lotwBaseCall(call.isString() ? call.asString() : ""));
      });
  xbase::defineClass<RECALCPOINTS_VO>("RECALCPOINTS_VO").inherits("DATADIALOG");
  xbase::defineClass<RECALCPOINTS>("RECALCPOINTS")
      .inherits("RECALCPOINTS_VO")
      .factory([](gui::Window* owner) { return gui::create<RECALCPOINTS>(owner).get(); })
      .method("STARTPB", &RECALCPOINTS::STARTPB)
      .method("CALCPOINTS", [](RECALCPOINTS& w, xbase::Value lonA, xbase::Value latA,
                               xbase::Value lonB, xbase::Value latB) {
        return xbase::Value(
            w.CALCPOINTS(lonA.asNumber(), latA.asNumber(), lonB.asNumber(), latB.asNumber()));
      });
  xbase::defineClass<QSLIMAGEUPDATE_VO>("QSLIMAGEUPDATE_VO").inherits("DTAWINDOW");
  xbase::defineClass<QSLIMAGEUPDATE>("QSLIMAGEUPDATE")
      .inherits("QSLIMAGEUPDATE_VO")
      .factory([](gui::Window* owner) { return gui::create<QSLIMAGEUPDATE>(owner).get(); })
      .method("_BROWSERCOLOR", &QSLIMAGEUPDATE::_BROWSERCOLOR)
      .method("CREATETOOLBARCONTROLS", &QSLIMAGEUPDATE::CREATETOOLBARCONTROLS)
      .method("PUSH_DELETE", &QSLIMAGEUPDATE::PUSH_DELETE)
      .method("PUSH_NEW", &QSLIMAGEUPDATE::PUSH_NEW)
      .method("DATENSATZSUCHE", &QSLIMAGEUPDATE::DATENSATZSUCHE)
      .method("SAVEBROWSERSETTINGS", &QSLIMAGEUPDATE::SAVEBROWSERSETTINGS)
      .method("QSLIMAGE_PATH_PB", &QSLIMAGEUPDATE::QSLIMAGE_PATH_PB)
      .method("QSLIMAGE_SELECT_PB", &QSLIMAGEUPDATE::QSLIMAGE_SELECT_PB)
      .method("SETBBFONT", &QSLIMAGEUPDATE::SETBBFONT);
}

}  // namespace maintenance
