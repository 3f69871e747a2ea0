/*
 * Shows the QSL picture of a callsign by looking up its file name in a table and handing path and
 * caption to a viewer that an installed finder supplies.
 */
#include "radio/qsl_image.h"

#include "data/table_lookup.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"

namespace radio {
namespace {

// Empty until a finder is set, so callers test it before the call: calling an empty std::function
// throws.
QslImageWindowFinder& qslImageFinder() {
  static QslImageWindowFinder finder;
  return finder;
}

}  // namespace

void setQslImageWindowFinder(QslImageWindowFinder finder) {
  qslImageFinder() = std::move(finder);
}

bool DISPLAYQSLIMAGE(std::string_view callsign) {
  QslImageDisplay* viewer = qslImageFinder() ? qslImageFinder()() : nullptr;
  if (viewer == nullptr) return true;
  const std::string folder = os::programFolder();
  if (!os::fileExists(folder + "qslimage.dbf")) return true;

  // "DL1ABC/P" is sought as "DL1ABC-P" and 18 blanks.
  const std::string key = xbase::PADR(xbase::STRTRAN(callsign, "/", "-"), 26);
  table::WorkArea images;
  images.use(folder + "qslimage.dbf", {}, {.shared = true, .readOnly = true});
  const bool found = data::seekKey(images, folder + "qslimage.cdx", "CALLSIGN", key);
  if (found) {
    // The two parts are joined as they stand, so the path setting must end in its separator.
    viewer->SETFILENAME(xbase::RTRIM(settings::definitions().DEF_QSLIMG_PATH) +
                        xbase::RTRIM(images.fieldGet("FILENAME").asString()));
    viewer->setCaption("QSL Image - Callsign: " + std::string(callsign));
  } else {
    viewer->SETFILENAME(folder + "velmarbg.bmp");
    viewer->setCaption("QSL Image");
  }
  return true;
}

}  // namespace radio
