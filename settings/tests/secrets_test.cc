// The online-callbook password: kept owner-only beside the configuration, never in it; an old
// configuration's scrambled password is read and moved on the next save.
#include "settings/secrets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "framework/award_titles.h"
#include "platform/ini/profile.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/error_log.h"
#include "platform/xbase/object_model.h"
#include "settings/config_reading.h"
#include "settings/settings_callbook.h"
#include "settings/tests/config_fixture.h"

namespace settings {
namespace {

// Old configurations' passwords as the scrambler wrote them, three digits per character,
// worked out apart from the code under test: "Geheim" with the default key and "pw\u00df" (its
// Windows-1252 bytes) with the key "abc123".
constexpr char kGeheimDigits[] = "171217199093240194";
constexpr char kPwSzDigits[] = "034221114";

mode_t modeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

class SecretsTest : public testing::ConfigTest {};

TEST_F(SecretsTest, StoreIsOwnerOnlyAndKeepsAnyBytes) {
  SecretStore store(secretsPath());
  EXPECT_FALSE(store.get("pw").value);
  ASSERT_FALSE(store.put("pw", "p\u00e4ss=\nword"));
  ASSERT_FALSE(store.put("other", "x"));
  EXPECT_EQ(modeOf(secretsPath()), 0600u);
  EXPECT_EQ(store.get("pw").value, "p\u00e4ss=\nword");
  EXPECT_EQ(scratch_.read("VelCfg/Test.secrets").find("word"), std::string::npos);
  ASSERT_FALSE(store.put("pw", ""));
  EXPECT_FALSE(store.get("pw").value);
  ASSERT_FALSE(store.put("other", ""));
  EXPECT_EQ(modeOf(secretsPath()), 0u);  // nothing left: no file
}

// The start keeps the configuration's name upper-cased after the first run; the password stored
// in the first run is the one read in the next.
TEST_F(SecretsTest, TheNextRunReadsWhatTheFirstStored) {
  ASSERT_FALSE(SecretStore(secretsPath()).put("pw", "geheim"));
  framework::setActiveConfiguration("TEST");
  EXPECT_EQ(SecretStore(secretsPath()).get("pw").value, "geheim");
}

TEST_F(SecretsTest, FileOthersCanReadIsRefusedAndSaidSo) {
  SecretStore store(secretsPath());
  ASSERT_FALSE(store.put(kCallbookPasswordSecret, "hunter2"));
  ASSERT_EQ(::chmod(secretsPath().c_str(), 0644), 0);
  SecretStore::Lookup lookup = store.get(kCallbookPasswordSecret);
  EXPECT_FALSE(lookup.value);
  EXPECT_EQ(lookup.error, std::errc::permission_denied);
  EXPECT_EQ(store.put(kCallbookPasswordSecret, "new"), std::errc::permission_denied);
  EXPECT_EQ(modeOf(secretsPath()), 0644u);  // left for its owner to fix
  std::string log = errorLog();
  EXPECT_NE(log.find("group or others"), std::string::npos) << log;
  EXPECT_NE(log.find("Test.secrets"), std::string::npos);
  EXPECT_EQ(log.find("hunter2"), std::string::npos);

  // The configuration reads all the same and reports the refusal.
  writeConfig("[velmar_cd_mgr_config]\r\ncallbook_qrz_installed=YES\r\n");
  VEL_DEFINITIONS d;
  EXPECT_EQ(GETINIVALUES(d), std::errc::permission_denied);
  EXPECT_TRUE(d.DEF_CD_QRZ_INST);
  EXPECT_EQ(d.DEF_CD_QRZ_PW, "");
}

// A file far larger than any real one is refused before it is loaded, and left as it was.
TEST_F(SecretsTest, OversizedFileIsRefusedAndKept) {
  SecretStore store(secretsPath());
  ASSERT_FALSE(store.put(kCallbookPasswordSecret, "hunter2"));
  ASSERT_EQ(::truncate(secretsPath().c_str(), (1 << 20) + 1), 0);
  SecretStore::Lookup lookup = store.get(kCallbookPasswordSecret);
  EXPECT_FALSE(lookup.value);
  EXPECT_EQ(lookup.error, std::errc::file_too_large);
  EXPECT_EQ(store.put(kCallbookPasswordSecret, "new"), std::errc::file_too_large);
  struct stat info {};
  ASSERT_EQ(::stat(secretsPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_size, (1 << 20) + 1);
  EXPECT_NE(errorLog().find("larger than 1 MB"), std::string::npos);

  ASSERT_EQ(::truncate(secretsPath().c_str(), 1 << 20), 0);  // the limit itself still reads
  EXPECT_EQ(store.get(kCallbookPasswordSecret).value, "hunter2");
}

TEST_F(SecretsTest, SymbolicLinkIsRefused) {
  scratch_.write("elsewhere", "callbook_qrz_password=6869\n");
  ::chmod((scratch_ / "elsewhere").c_str(), 0600);
  ASSERT_EQ(::symlink((scratch_ / "elsewhere").c_str(), secretsPath().c_str()), 0);
  EXPECT_TRUE(SecretStore(secretsPath()).get(kCallbookPasswordSecret).error);
}

TEST_F(SecretsTest, FifoIsRefusedWithoutWaitingForAWriter) {
  ASSERT_EQ(::mkfifo(secretsPath().c_str(), 0600), 0);
  EXPECT_EQ(SecretStore(secretsPath()).get(kCallbookPasswordSecret).error,
            std::errc::permission_denied);
  EXPECT_NE(errorLog().find("not a plain file"), std::string::npos);
}

TEST_F(SecretsTest, OldScrambledPasswordIsReadAndMovedOnTheNextSave) {
  const std::string digits = kGeheimDigits;
  writeConfig("[velmar_cd_mgr_config]\r\ncallbook_qrz_userid=dl1abc\r\ncallbook_qrz_password=" +
              digits + "\r\ncallbook_search_order=101202303\r\n");
  VEL_DEFINITIONS d;
  ASSERT_FALSE(GETINIVALUES(d));
  EXPECT_EQ(d.DEF_CD_QRZ_PW, "Geheim");

  ASSERT_FALSE(PUTINICB("", "", d));
  EXPECT_EQ(configText().find("callbook_qrz_password"), std::string::npos);
  EXPECT_EQ(configText().find(digits), std::string::npos);
  EXPECT_EQ(SecretStore(secretsPath()).get(kCallbookPasswordSecret).value, "Geheim");
  VEL_DEFINITIONS again;
  ASSERT_FALSE(GETINIVALUES(again));
  EXPECT_EQ(again.DEF_CD_QRZ_PW, "Geheim");

  // An empty password leaves neither file holding one.
  again.DEF_CD_QRZ_PW = "";
  ASSERT_FALSE(PUTINICB("", "", again));
  EXPECT_FALSE(SecretStore(secretsPath()).get(kCallbookPasswordSecret).value);
}

TEST_F(SecretsTest, ScramblerKeyIsASetting) {
  EXPECT_EQ(legacyScramblerKey(), "k7mq4p");
  setLegacyScramblerKey("abc123");
  writeConfig("[velmar_cd_mgr_config]\r\ncallbook_qrz_password=" + std::string(kPwSzDigits) +
              "\r\n");
  VEL_DEFINITIONS d;
  GETINIVALUES(d);
  setLegacyScramblerKey("k7mq4p");
  EXPECT_EQ(d.DEF_CD_QRZ_PW, "pw\u00df");
  EXPECT_EQ(LEGACYPASSWORDDECODE("", "k7mq4p"), "");
  // A short last group counts as it is; a group without digits is code 0.
  // "xyz7" reads as the codes 0 and 7, which the key "k" turns into "B5".
  EXPECT_EQ(LEGACYPASSWORDDECODE("xyz7", "k"), "B5");
}

TEST_F(SecretsTest, PasswordIsNeverInAnErrorReport) {
  registerSettingsClass();
  VEL_DEFINITIONS d;
  xbase::set(d, xbase::Symbol("DEF_CD_QRZ_PW"), xbase::Value("s3cret"));
  EXPECT_EQ(d.DEF_CD_QRZ_PW, "s3cret");
  EXPECT_EQ(xbase::get(d, xbase::Symbol("def_cd_qrz_pw")), xbase::Value("s3cret"));
  auto error = xbase::trapError(
      [&] { xbase::set(d, xbase::Symbol("DEF_CD_QRZ_PW"), xbase::Array{"s3cret"}); });
  ASSERT_TRUE(error);
  EXPECT_TRUE(xbase::isSecretArg(*error, 0));
  EXPECT_EQ(xbase::errorArgumentText(*error, 0), "***");
}

}  // namespace
}  // namespace settings
