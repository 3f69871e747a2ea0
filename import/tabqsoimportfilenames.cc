#include "import/tabqsoimportfilenames.h"

#include "import/layouts/layout_rows.h"

namespace qsoimport {

xbase::Symbol TABQSOIMPORTFILENAMES::className() const {
  static const xbase::Symbol name("TABQSOIMPORTFILENAMES");
  return name;
}

void defineFileNamesPage() {
  using P = TABQSOIMPORTFILENAMES;
  xbase::defineClass<P>("TABQSOIMPORTFILENAMES")
      .inherits("TABQSOIMPORTFILENAMES_VO")
      .factory(importFactory<P>())
      .access("GETINPFILENAME", &P::GETINPFILENAME)
      .access("GETDEFFILENAME", &P::GETDEFFILENAME)
      .access("GETOUTFILENAME", &P::GETOUTFILENAME)
      .assign("PUTDEFFILENAME", [](P& p, std::string name) { p.PUTDEFFILENAME(name); })
      .method("QSOIMPINFILEPB", &P::QSOIMPINFILEPB)
      .method("QSOIMPDEFFILEPB", &P::QSOIMPDEFFILEPB)
      .method("QSOIMPOUTFILEPB", &P::QSOIMPOUTFILEPB);
}

}  // namespace qsoimport
