// Secrets of a configuration (the online-callbook password) in a per-user file beside it,
// "VelCfg/<configuration>.secrets", readable and writable by its owner only (mode 0600). The file
// is the protection: values are kept in the clear there, hex-encoded one per line, and never
// written to the configuration, to a log or to an error text. No desktop keyring is used.
//
// The file is created new (O_CREAT|O_EXCL, mode 0600) on every change and renamed over the old
// one, so it is never wider than 0600 and never half written. A file that is not a plain file of
// this user, or that group or others may access, is refused for reading and for writing, and so
// is a file larger than 1 MB (std::errc::file_too_large): far more than any real one holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace settings {

inline constexpr std::string_view kCallbookPasswordSecret = "callbook_qrz_password";

// The secrets file of the active configuration (native path); an existing file whose name differs
// only in case is that file.
std::string secretsPath();

class SecretStore {
 public:
  explicit SecretStore(std::string nativePath);

  struct Lookup {
    std::optional<std::string> value;  // nullopt when the file or the name is absent
    std::error_code error;             // set when the file was refused or unreadable
  };
  // The value stored under `name`. A refusal is also written to the error log (file name and
  // reason, never a value).
  Lookup get(std::string_view name) const;
  // Stores `value` under `name`; an empty value removes the name, and the file when it holds
  // nothing more. Returns the reason of a failure; the old file then stays as it was.
  std::error_code put(std::string_view name, std::string_view value);

 private:
  std::string path_;
};

// The key of the scrambler that older configurations used for the password they held themselves
// (default "k7mq4p"). It serves only to read such a password, which the next save of the callbook
// settings moves into the secrets file.
std::string legacyScramblerKey();
void setLegacyScramblerKey(std::string key);

// The password held in an old configuration: three decimal digits per scrambled character (a
// shorter last group counts as it is; no digits count as code 0), unscrambled with `key`.
std::string LEGACYPASSWORDDECODE(std::string_view digits, std::string_view key);

}  // namespace settings
