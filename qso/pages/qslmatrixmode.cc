/*
 * Loads and saves the mode list of the matrix and runs the dialog that edits it. The dialog fills
 * its fields from the stored list; OKPB writes them back and has the owning matrix rebuild from
 * the configuration.
 */
#include "qso/pages/qslmatrixmode.h"

#include "framework/inifile.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/pages/qsl_matrix_link.h"
#include "settings/config_file.h"

namespace qso {
namespace {

constexpr std::string_view kSection = "QslMatrix";

std::string modeKey(int n) {
  return "Mode" + std::to_string(n);
}

}  // namespace

browse::MatrixModes GETQSLMATRIXVALUES() {
  const settings::ConfigFile config = settings::configFile();
  browse::MatrixModes modes;
  bool any = false;
  // Keys count from 1, elements from 0: Mode1 goes to modes[0]. A stored "cw" becomes CW and six
  // blanks.
  for (int n = 1; n <= browse::kMatrixModeCount; ++n) {
    std::string mode =
        xbase::PADR(config->getStringUpper(kSection, modeKey(n)), browse::kMatrixModeWidth);
    any = any || !xbase::ALLTRIM(mode).empty();
    modes[n - 1] = std::move(mode);
  }
  if (!any) {
    modes[0] = xbase::PADR("SSB", browse::kMatrixModeWidth);
    modes[1] = xbase::PADR("CW", browse::kMatrixModeWidth);
    modes[2] = xbase::PADR("FM", browse::kMatrixModeWidth);
  }
  return modes;
}

void PUTQSLMATRIXVALUES(const browse::MatrixModes& modes) {
  const settings::ConfigFile config = settings::configFile();
  // All ten are written, so a mode taken out of the list overwrites its old entry.
  for (int n = 1; n <= browse::kMatrixModeCount; ++n)
    config->writeStringUpper(kSection, modeKey(n), modes[n - 1]);
}

QSLMATRIXMODE::QSLMATRIXMODE(gui::Window* owner, int id, table::DbServer* server,
                             xbase::Value extra)
    : QSLMATRIXMODE_VO(owner, id, server, std::move(extra)) {
  // With nothing stored the fields show the default, and OKPB then saves it.
  const browse::MatrixModes modes = GETQSLMATRIXVALUES();
  for (int n = 0; n < browse::kMatrixModeCount; ++n)
    if (SLEMODE[n]) SLEMODE[n]->setTextValue(modes[n]);
}

xbase::Symbol QSLMATRIXMODE::className() const {
  static const xbase::Symbol name("QSLMATRIXMODE");
  return name;
}

// Saving comes before the rebuild, because the matrix reads the list from the configuration and
// not from this dialog.
void QSLMATRIXMODE::OKPB() {
  browse::MatrixModes modes;
  for (int n = 0; n < browse::kMatrixModeCount; ++n)
    modes[n] = SLEMODE[n] ? SLEMODE[n]->textValue() : std::string();
  PUTQSLMATRIXVALUES(modes);
  if (auto* matrix = dynamic_cast<QslMatrixLink*>(owner())) rebuildQslMatrix(*matrix);
  endDialog(0);
}

}  // namespace qso
