// Process-wide runtime settings (date format, decimals, separators, ...), GUI thread only,
// and scoped guards that put a setting back when their scope ends.
#pragma once

#include <string>
#include <vector>

namespace xbase {

enum class Language { kEnglish, kGerman };

struct RuntimeSettings {
  // "DD.MM.YYYY" or "MM/DD/YYYY" (four-digit years; "YY" for two digits when century is off).
  std::string dateFormat = "MM/DD/YYYY";
  bool century = true;
  // First year of the hundred years that two-digit years fall into; 0 = current year - 70.
  int epoch = 0;
  // Decimals of computed numbers (division and math results, STR without width).
  int decimals = 10;
  bool fixedDecimals = false;
  bool scientific = false;
  char32_t decimalSeparator = U'.';
  char32_t thousandsSeparator = U',';
  // Exact text comparison for '='; the program never switches it on.
  bool exact = false;
  bool ansi = true;
  // Language of month and day names.
  Language language = Language::kEnglish;
};

RuntimeSettings& settings();

// The epoch in force: settings().epoch, or the current year - 70 when that is 0.
int effectiveEpoch();

namespace detail {
// Bookkeeping that lets guards of one setting end in any order and still leave the value the
// setting had before the first of them.
class GuardStack {
 public:
  void push(void* guard) { guards_.push_back(guard); }
  // Returns the guard that now owns the restore value, or nullptr when `guard` was the newest
  // (then the caller restores its own saved value).
  void* remove(void* guard);

 private:
  std::vector<void*> guards_;
};
GuardStack& guardStack(const void* setting);
}  // namespace detail

// Sets settings().*Member for the lifetime of the guard. Guards of one setting may end in any
// order: after the last one ends the setting is what it was before the first began.
template <typename T, T RuntimeSettings::*Member>
class SettingGuard {
 public:
  explicit SettingGuard(T value) : saved_(settings().*Member) {
    detail::guardStack(&(settings().*Member)).push(this);
    settings().*Member = std::move(value);
  }
  // Keeps the current value but restores it later.
  SettingGuard() : SettingGuard(T(settings().*Member)) {}
  ~SettingGuard() {
    void* heir = detail::guardStack(&(settings().*Member)).remove(this);
    if (heir)
      static_cast<SettingGuard*>(heir)->saved_ = std::move(saved_);
    else
      settings().*Member = std::move(saved_);
  }
  SettingGuard(const SettingGuard&) = delete;
  SettingGuard& operator=(const SettingGuard&) = delete;

 private:
  T saved_;  // value to restore
};

using DateFormatGuard = SettingGuard<std::string, &RuntimeSettings::dateFormat>;
using CenturyGuard = SettingGuard<bool, &RuntimeSettings::century>;
using EpochGuard = SettingGuard<int, &RuntimeSettings::epoch>;
using DecimalsGuard = SettingGuard<int, &RuntimeSettings::decimals>;
using FixedGuard = SettingGuard<bool, &RuntimeSettings::fixedDecimals>;
using ScientificGuard = SettingGuard<bool, &RuntimeSettings::scientific>;
using DecimalSeparatorGuard = SettingGuard<char32_t, &RuntimeSettings::decimalSeparator>;
using ThousandsSeparatorGuard = SettingGuard<char32_t, &RuntimeSettings::thousandsSeparator>;
using LanguageGuard = SettingGuard<Language, &RuntimeSettings::language>;

}  // namespace xbase
