#include "qso/pages/qslmatrixmode.h"

#include "framework/inifile.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "settings/config_file.h"

namespace qso {
namespace {

constexpr std::string_view kSection = "QslMatrix";

std::string modeKey(int n) {
  return "Mode" + std::to_string(n);
}

}  // namespace

MatrixModes GETQSLMATRIXVALUES() {
  const settings::ConfigFile config = settings::configFile();
  MatrixModes modes;
  bool any = false;
  for (int n = 1; n <= kMatrixModeCount; ++n) {
    std::string mode = xbase::PADR(config->getStringUpper(kSection, modeKey(n)), kMatrixModeWidth);
    any = any || !xbase::ALLTRIM(mode).empty();
    modes[n - 1] = std::move(mode);
  }
  if (!any) {
    modes[0] = xbase::PADR("SSB", kMatrixModeWidth);
    modes[1] = xbase::PADR("CW", kMatrixModeWidth);
    modes[2] = xbase::PADR("FM", kMatrixModeWidth);
  }
  return modes;
}

void PUTQSLMATRIXVALUES(const MatrixModes& modes) {
  const settings::ConfigFile config = settings::configFile();
  for (int n = 1; n <= kMatrixModeCount; ++n)
    config->writeStringUpper(kSection, modeKey(n), modes[n - 1]);
}

QSLMATRIXMODE::QSLMATRIXMODE(gui::Window* owner, int id, table::DbServer* server,
                             xbase::Value extra)
    : QSLMATRIXMODE_VO(owner, id, server, std::move(extra)) {
  const MatrixModes modes = GETQSLMATRIXVALUES();
  for (int n = 0; n < kMatrixModeCount; ++n)
    if (SLEMODE[n]) SLEMODE[n]->setTextValue(modes[n]);
}

xbase::Symbol QSLMATRIXMODE::className() const {
  static const xbase::Symbol name("QSLMATRIXMODE");
  return name;
}

void QSLMATRIXMODE::OKPB() {
  MatrixModes modes;
  for (int n = 0; n < kMatrixModeCount; ++n)
    modes[n] = SLEMODE[n] ? SLEMODE[n]->textValue() : std::string();
  PUTQSLMATRIXVALUES(modes);
  if (gui::Window* matrix = owner()) {
    for (const char* step : {"CAPTINIT", "CREATE_QSLMATRIXBRW", "FINDIT"})
      xbase::sendIfPresent(*matrix, xbase::Symbol(step));
  }
  endDialog(0);
}

}  // namespace qso
