// Callbooks and QSL-manager lists (section velmar_cd_mgr_config, with the folders callbook_path,
// hamcall_path and qslmgr_path of velmar_paths). The online-callbook password lives in the
// configuration's secrets file (secrets.h), never in the configuration.
#pragma once

#include <string_view>
#include <system_error>

#include "settings/config_file.h"
#include "settings/settings.h"

namespace settings {

inline constexpr std::string_view kCallbookSection = "velmar_cd_mgr_config";
inline constexpr std::string_view kDefaultSearchOrder = "101202303";

// Reads the section. The password comes from the secrets file; when that has none, from a
// scrambled password an older configuration still holds (legacyScramblerKey()). Returns the
// error of a refused or unreadable secrets file (the password is then taken from the old
// configuration if it holds one, else left empty).
std::error_code readCallbook(const ConfigReader& reader, VEL_DEFINITIONS& record);

// Writers; each returns the first failed write (empty on success).
// The callbook keys, the two CD folders (also into GCCD_PATH and GCCD1_PATH) and the online
// callbook's address and proxy. The password goes to the secrets file first; only when that
// succeeded is a password the configuration still holds removed from it.
std::error_code PUTINICB(std::string_view racbFolder, std::string_view hamcallFolder,
                         const VEL_DEFINITIONS& record = definitions());
// The qslmgr_ keys and qslmgr_path (also into GCQSLMGR_PATH).
std::error_code PUTINIQSLMGR(std::string_view folder,
                             const VEL_DEFINITIONS& record = definitions());

}  // namespace settings
