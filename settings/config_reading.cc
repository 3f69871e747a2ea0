/*
 * Loads a whole configuration in three steps: find the INIFILE in the named store, reset the
 * record and set its start values, then pass one parsed ConfigReader through the section readers.
 * The INIFILE is looked up first, so a missing one raises its error before any field is changed.
 */
#include "settings/config_reading.h"

#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/xbase/error.h"
#include "settings/config_file.h"
#include "settings/settings_callbook.h"
#include "settings/settings_cat_rotor.h"
#include "settings/settings_colours.h"
#include "settings/settings_contest_grid.h"
#include "settings/settings_general.h"
#include "settings/settings_mixw.h"
#include "settings/settings_packet.h"
#include "settings/settings_paths_fonts.h"
#include "settings/settings_qsl_criteria.h"
#include "settings/settings_qso_defaults.h"

namespace settings {
namespace {

// The read belongs to start-up, which has put the configuration's INIFILE into the store: without
// it the program cannot run, so it stops with a run-time error rather than reading another file.
framework::INIFILE& configurationObject() {
  framework::INIFILE* file = storedConfigFile();
  if (!file) {
    xbase::Error error;
    error.kind = xbase::ErrorKind::kTypeError;
    error.subsystem = "VELMAR";
    error.operation = "GETINIVALUES";
    error.description = "VELMARINIFILE does not hold an INIFILE";
    error.args = {framework::GETGLOBAL(xbase::Symbol("VELMARINIFILE"))};
    xbase::raiseError(std::move(error));
  }
  return *file;
}

void resetKeyedFields(VEL_DEFINITIONS& record) {
  for (const FieldInfo& field : keyedSettingsFields())
    std::visit(
        [&](auto member) {
          using T = std::remove_cvref_t<decltype(record.*member)>;
          record.*member = T{};
        },
        field.field);
}

void initialValues(VEL_DEFINITIONS& record) {
  // The reset must come first, or it would wipe the start values set below. readKey overwrites its
  // field even when the key is missing, so these values last only where a reader leaves the field
  // alone.
  resetKeyedFields(record);
  initialPathValues();
  record.DEF_COM = "COM1";
  record.DEF_BAUD = 19200;
  record.DEF_PAR = 0;
  record.DEF_DBIT = 8;
  record.DEF_SBIT = 0;
  record.DEF_MAXRX = 200;
  record.DEF_MAXDX = 50;
  record.DEF_DXMSG = "XXXX";
  record.DEF_PRCMD = 27;
  initialMapValues(record);
}

}  // namespace

std::error_code GETINIVALUES(VEL_DEFINITIONS& record) {
  framework::INIFILE& file = configurationObject();
  initialValues(record);
  const ConfigReader reader(file.nativePath());
  readLogAndCallbookPaths(reader);
  readFonts(reader);
  readGeneral(reader, record);
  // This takes the live file besides the snapshot: a section deleted from the file here remains
  // visible through `reader`.
  checkScreenSize(reader, file, currentScreenSize());
  readFieldLayout(reader);
  // The error is held back until the end so that the remaining sections are still read.
  std::error_code secrets = readCallbook(reader, record);
  readPreviousFieldsCopy(reader, record);
  readFieldDefaults(reader, record);
  readSearchDefaults(reader, record);
  readVariousDefaults(reader, record);
  readQslCriteria(reader, record);
  readPacket(reader, record);
  readCat(reader, record);
  readEntryColours(reader, record);
  readEuropeMap(reader, record);
  readRotor(reader, record);
  readMixW(reader, record);
  // The array is derived from DEF_EL_REGS as it stands now, so this has to follow the read of that
  // field. readKey cannot fill an array itself; it throws on one.
  record.DEF_EL_REGA = FILLREGIONARRAY(record.DEF_EL_REGS);
  readBackupPath(reader, record);
  readContest(reader, record);
  readQslManagerPath(reader);
  readStatisticImageGrid(reader, record);
  return secrets;
}

}  // namespace settings
