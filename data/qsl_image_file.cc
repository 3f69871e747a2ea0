/*
 * Opens the table of QSL pictures, creates it for the editor and forms the keys it is searched by.
 * Both constructors name the same table, index and order and differ only in how they share and
 * write. The editor's order of calls is ensureQslImageTable first, then the constructor with the
 * flag; a reader uses the plain constructor and looks up with qslImageKey.
 */
#include "data/qsl_image_file.h"

#include "data/side_tables.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"
#include "platform/xbase/strings.h"

namespace data {
namespace {

// Sets both the field width and the padding in qslImageKey, so a stored key and a searched one
// keep the same length.
constexpr int kCallsignWidth = 26;

constexpr table::FieldRow kQslImageFields[] = {
    {"CALLSIGN", 'C', kCallsignWidth, 0},
    {"FILENAME", 'C', 100, 0},
};

}  // namespace

const table::ServerDefinition& qslImageDefinition() {
  static const table::ServerDefinition d{.className = "QSLIMAGEFILE_VO",
                                         .label = "QslImageFile_vo",
                                         .fileName = "QSLIMAGE.DBF",
                                         .fields = kQslImageFields};
  return d;
}

QSLIMAGEFILE::QSLIMAGEFILE() : ReferenceServer(qslImageDefinition(), "QSLIMAGEFILE") {
  openInProgramFolder("QSLIMAGE.DBF", "QSLIMAGE.DBF", xbase::Value(true), xbase::Value(true), {},
                      "QslImage.CDX", xbase::Value(std::string("QSLIMAGE")));
}

QSLIMAGEFILE::QSLIMAGEFILE(bool exclusive) : ReferenceServer(qslImageDefinition(), "QSLIMAGEFILE") {
  // The share argument is the inverse of `exclusive`; the false after it asks for a writable open.
  openInProgramFolder("QSLIMAGE.DBF", "QSLIMAGE.DBF", xbase::Value(!exclusive), xbase::Value(false),
                      {}, "QslImage.CDX", xbase::Value(std::string("QSLIMAGE")));
}

bool ensureQslImageTable() {
  const std::string folder = os::programFolder();
  const std::string table = os::resolvePath(os::joinNative(folder, "QSLIMAGE.DBF"));
  if (!os::fileExists(table)) MAKE_QI();
  const std::string index = os::resolvePath(os::joinNative(folder, "QslImage.CDX"));
  // An index that exists ends the work here; its orders are not compared or rebuilt.
  if (os::fileExists(index)) return true;
  table::WorkArea area;
  xbase::Error error;
  if (!area.tryUse(table, "QSLIMAGE", table::OpenOptions{.shared = true, .readOnly = false},
                   &error))
    return false;
  return table::createOrders(area, index, {{"QSLIMAGE", "CALLSIGN"}}) == table::CreateResult::kOk;
}

// "A/B" becomes "A-B" and 23 blanks. Letter case is not changed, so the caller passes it as
// stored.
std::string qslImageKey(std::string_view callsign) {
  return xbase::PADR(xbase::STRTRAN(callsign, "/", "-"), kCallsignWidth);
}

void registerQslImageFileClass() {
  defineGeneratedClass(qslImageDefinition());
  defineTableClass("QSLIMAGEFILE", qslImageDefinition(),
                   [](std::span<const xbase::Value>) { return std::make_shared<QSLIMAGEFILE>(); });
}

}  // namespace data
