/*
 * Moves the callbook and QSL-manager settings between the configuration and the record. Key tables
 * tie configuration keys to record fields, and reader and writers share them, so a key added to a
 * table is handled in both directions. One reader takes in all the tables; the manager keys have a
 * writer of their own and the other tables go with the callbook save. The password goes round the
 * tables through SecretStore, and the writers also copy the folders into globals.
 */
#include "settings/settings_callbook.h"

#include <array>

#include "framework/global_store.h"
#include "settings/secrets.h"

namespace settings {
namespace {

using V = VEL_DEFINITIONS;

const auto kCallbookKeys = std::to_array<KeySpec>({
    {"callbook_used", &V::DEF_CD_NOT_USED},
    {"callbook_racb_installed", &V::DEF_CD_RACB_INST},
    {"callbook_hamcall_installed", &V::DEF_CD_HAMCALL_INST},
    {"callbook_qrz_installed", &V::DEF_CD_QRZ_INST},
    {"callbook_qrz_xml_used", &V::DEF_CD_QRZ_XML},
    {"callbook_qrz_userid", &V::DEF_CD_QRZ_ID, Case::kStored, Case::kStored},
});

const auto kSearchKeys = std::to_array<KeySpec>({
    {"callbook_search_order", &V::DEF_CD_SORDER},
});

const auto kFieldKeys = std::to_array<KeySpec>({
    {"callbook_fields_auto", &V::DEF_CD_FLD_AUTO},
    {"callbook_fields_sel", &V::DEF_CD_FLD_SEL},
    {"callbook_field_qth", &V::DEF_CDQTH},
    {"callbook_field_name", &V::DEF_CDNAME},
    {"callbook_field_loc", &V::DEF_CDLOC},
    {"callbook_field_was", &V::DEF_CDWAS},
});

const auto kManagerKeys = std::to_array<KeySpec>({
    {"qslmgr_from_callbook", &V::DEF_CDCALL},
    {"qslmgr_tessel_inst", &V::DEF_TESSEL_INST},
    {"qslmgr_korrin_inst", &V::DEF_KORRIN_INST},
    {"qslmgr_call_auto", &V::DEF_CD_MGR_AUTO},
});

const auto kOnlineKeys = std::to_array<KeySpec>({
    {"CallbookURL", &V::DEF_QRZ_URL, Case::kStored, Case::kStored},
    {"CallbookProxy", &V::DEF_QRZ_PROXY, Case::kStored, Case::kStored},
    {"CallbookProxyPort", &V::DEF_QRZ_PROXYPORT},
});

// Kept out of the tables because it is only read as a fallback and removed on saving, never
// written.
constexpr std::string_view kPasswordKey = "callbook_qrz_password";

}  // namespace

std::error_code readCallbook(const ConfigReader& reader, VEL_DEFINITIONS& record) {
  const std::string_view s = kCallbookSection;
  readKeys(reader, s, kCallbookKeys, record);
  // An error here does not stop the reading: it is kept in secret and returned at the end, after
  // the remaining keys have been read.
  SecretStore::Lookup secret = SecretStore(secretsPath()).get(kCallbookPasswordSecret);
  if (secret.value) {
    record.DEF_CD_QRZ_PW = *secret.value;
  } else {
    std::string legacy = reader.stored(s, kPasswordKey);
    record.DEF_CD_QRZ_PW = legacy.empty() ? "" : LEGACYPASSWORDDECODE(legacy, legacyScramblerKey());
  }
  readKeys(reader, s, kSearchKeys, record);
  if (record.DEF_CD_SORDER.empty()) record.DEF_CD_SORDER = kDefaultSearchOrder;
  // Overrides whatever callbook_used gave, so it has to come after kCallbookKeys are read. The XML
  // switch does not count as an installed callbook here.
  if (!record.DEF_CD_RACB_INST && !record.DEF_CD_HAMCALL_INST && !record.DEF_CD_QRZ_INST)
    record.DEF_CD_NOT_USED = true;
  readKeys(reader, s, kFieldKeys, record);
  readKeys(reader, s, kManagerKeys, record);
  readKeys(reader, s, kOnlineKeys, record);
  return secret.error;
}

std::error_code PUTINICB(std::string_view racbFolder, std::string_view hamcallFolder,
                         const VEL_DEFINITIONS& record) {
  const std::string_view s = kCallbookSection;
  ConfigWriter writer;
  // The password is stored before the old key is removed further down; the other order could lose
  // it if the secrets file cannot be written.
  writer.fail(SecretStore(secretsPath()).put(kCallbookPasswordSecret, record.DEF_CD_QRZ_PW));
  writeKeys(writer, s, kCallbookKeys, record);
  writer.removeKey(s, kPasswordKey);
  writeKeys(writer, s, kSearchKeys, record);
  writeKeys(writer, s, kFieldKeys, record);
  writer.put("velmar_paths", "callbook_path", racbFolder)
      .put("velmar_paths", "hamcall_path", hamcallFolder);
  writeKeys(writer, s, kOnlineKeys, record);
  // The globals take the new folders whatever the outcome of the writes, so the running program
  // uses them at once.
  framework::SETGLOBAL(xbase::Symbol("GCCD_PATH"), xbase::Value(racbFolder));
  framework::SETGLOBAL(xbase::Symbol("GCCD1_PATH"), xbase::Value(hamcallFolder));
  return writer.status();
}

std::error_code PUTINIQSLMGR(std::string_view folder, const VEL_DEFINITIONS& record) {
  ConfigWriter writer;
  writeKeys(writer, kCallbookSection, kManagerKeys, record);
  writer.put("velmar_paths", "qslmgr_path", folder);
  framework::SETGLOBAL(xbase::Symbol("GCQSLMGR_PATH"), xbase::Value(folder));
  return writer.status();
}

}  // namespace settings
