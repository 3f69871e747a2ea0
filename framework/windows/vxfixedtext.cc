/*
 * Returns the class name, built once on the first call.
 */
#include "framework/windows/vxfixedtext.h"

namespace framework {

xbase::Symbol VXFIXEDTEXT::className() const {
  static const xbase::Symbol name("VXFIXEDTEXT");
  return name;
}

}  // namespace framework
