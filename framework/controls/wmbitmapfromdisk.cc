#include "framework/controls/wmbitmapfromdisk.h"

namespace framework {

WMBITMAPFROMDISK::WMBITMAPFROMDISK(const std::string& fileName)
    : gui::Bitmap(gui::Bitmap::fromFile(fileName)) {}

xbase::Symbol WMBITMAPFROMDISK::className() const {
  static const xbase::Symbol name("WMBITMAPFROMDISK");
  return name;
}

}  // namespace framework
