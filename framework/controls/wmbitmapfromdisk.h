// WMBITMAPFROMDISK: a bitmap read from a file at its own size; empty when the file is missing or
// unreadable, which nobody is told about.
#pragma once

#include <string>

#include "platform/gui/bitmap.h"

namespace framework {

class WMBITMAPFROMDISK : public gui::Bitmap {
 public:
  explicit WMBITMAPFROMDISK(const std::string& fileName);
  xbase::Symbol className() const override;
};

}  // namespace framework
