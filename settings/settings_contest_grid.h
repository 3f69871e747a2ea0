// Four small sections: the contest switches (velmar_contest), the distance classes of the
// distance statistic (velmar_statistic), the folder of the QSL card images (QslImage) and the
// edit modes of every grid (VelBrowser).
#pragma once

#include <system_error>

#include "settings/config_file.h"
#include "settings/settings.h"

namespace settings {

void readContest(const ConfigReader& reader, VEL_DEFINITIONS& record);
// Shortwave, vhf_uhf, QslImagePath, EnterEditMode ("1" when empty), SelectionMode ("3" when
// empty).
void readStatisticImageGrid(const ConfigReader& reader, VEL_DEFINITIONS& record);

// Writers; each returns the first failed write (empty on success).
// contestmode, contestPrinter, contestpunkte, contestDoubleQSO, contestQSOnr, contestFastIn,
// contestAutoCalc, upper-cased.
std::error_code PUTINICONTEST(const VEL_DEFINITIONS& record = definitions());
// Shortwave and vhf_uhf, upper-cased.
std::error_code PUTINISTATISTIC(const VEL_DEFINITIONS& record = definitions());
// QslImagePath, unchanged.
std::error_code PUTINIQSLIMAGE(const VEL_DEFINITIONS& record = definitions());
// EnterEditMode and SelectionMode, upper-cased.
std::error_code PUTINIBROWSER(const VEL_DEFINITIONS& record = definitions());

}  // namespace settings
