/*
 * Offers each message to OWNERDRAW first; one it takes ends here with 1, and the others reach the
 * data dialog.
 */
#include "framework/controls/hoverdatadialog.h"

#include "framework/controls/ownerdraw.h"

namespace framework {

xbase::Symbol HOVERDATADIALOG::className() const {
  static const xbase::Symbol name("HOVERDATADIALOG");
  return name;
}

std::int64_t HOVERDATADIALOG::dispatch(const gui::Message& m) {
  if (OWNERDRAW(m)) return 1;
  return gui::DataDialog::dispatch(m);
}

}  // namespace framework
