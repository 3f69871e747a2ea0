#include "import/import_classes.h"

#include "import/layouts/qsoimport_vo.h"
#include "import/layouts/tabqsoimportdbfnames_vo.h"
#include "import/layouts/tabqsoimportfields_vo.h"
#include "import/layouts/tabqsoimportfilenames_vo.h"
#include "import/layouts/tabqsoimportformating_vo.h"
#include "import/layouts/tabqsoimportqslconv_vo.h"
#include "import/qsoimpadddxcc.h"
#include "import/qsoimport.h"
#include "import/tabqsoimportdbfnames.h"
#include "import/tabqsoimportfields.h"
#include "import/tabqsoimportfilenames.h"
#include "import/tabqsoimportformating.h"
#include "import/tabqsoimportqslconv.h"
#include "import/velmaradif.h"

namespace qsoimport {

void registerImportClasses() {
  defineQsoImportLayout();
  defineFileNamesLayout();
  defineFormatLayout();
  defineQslConversionLayout();
  defineFieldsLayout();
  defineDbfNamesLayout();
  defineImportWindow();
  defineFileNamesPage();
  defineFormatPage();
  defineQslConversionPage();
  defineFieldsPage();
  defineDbfNamesPage();
  defineAdifWriterClass();
  defineAddDxccChooser();
}

}  // namespace qsoimport
