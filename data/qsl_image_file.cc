#include "data/qsl_image_file.h"

#include "platform/xbase/strings.h"

namespace data {
namespace {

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
  openInProgramFolder("QSLIMAGE.DBF", "QSLIMAGE.DBF", xbase::Value(!exclusive), xbase::Value(false),
                      {}, "QslImage.CDX", xbase::Value(std::string("QSLIMAGE")));
}

std::string qslImageKey(std::string_view callsign) {
  return xbase::PADR(xbase::STRTRAN(callsign, "/", "-"), kCallsignWidth);
}

void registerQslImageFileClass() {
  defineGeneratedClass(qslImageDefinition());
  defineTableClass("QSLIMAGEFILE", qslImageDefinition(),
                   [](std::span<const xbase::Value>) { return std::make_shared<QSLIMAGEFILE>(); });
}

}  // namespace data
