/*
 * Names the tab page's class with a symbol built once.
 */
#include "contest/pending_pages.h"

namespace contest {

xbase::Symbol TABCONTESTDIG::className() const {
  static const xbase::Symbol name("TABCONTESTDIG");
  return name;
}

}  // namespace contest
