/*
 * Builds the start texts of the search form and keeps one changeable copy for the program run,
 * created at the first call and replaced as a whole by a reset.
 */
#include "log/search/last_search.h"

namespace logsearch {
namespace {

SearchTexts initialTexts() {
  SearchTexts t = clearedTexts();
  for (int i = 0; i < kCriterionCount; ++i) {
    const CriterionEdit& e = criterionEdits()[i];
    if (e.kind != CriterionKind::kBeginDate && e.kind != CriterionKind::kEndDate)
      t[i] = std::string(static_cast<std::size_t>(e.limit), ' ');
  }
  return t;
}

}  // namespace

SearchTexts& gaLastSearch() {
  static SearchTexts texts = initialTexts();
  return texts;
}

void resetLastSearch() {
  gaLastSearch() = initialTexts();
}

}  // namespace logsearch
