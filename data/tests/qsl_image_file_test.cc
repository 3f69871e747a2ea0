// The QSL image table server: the picture of a callsign found by its stored key, created by
// name, and a missing table that opens nothing and raises nothing.
#include "data/qsl_image_file.h"

#include <gtest/gtest.h>

#include "data/side_tables.h"
#include "data/tests/data_fixture.h"
#include "data/tests/ref_fixture.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"

namespace data {
namespace {

using xbase::Symbol;
using xbase::Value;

class QslImageFile : public ::testing::Test {
 protected:
  void SetUp() override { registerQslImageFileClass(); }
  testing::DataFolder folder;
};

TEST_F(QslImageFile, FindsThePictureOfACallsignWithSlashes) {
  MAKE_QI();
  {
    table::WorkArea area;
    area.use(folder / "QSLIMAGE.DBF", "", table::OpenOptions{false, false});
    for (const char* call : {"DL1ABC", "EA8-DL1ABC-P"}) {
      ASSERT_TRUE(area.append());
      area.fieldPut(1, Value(call));
      area.fieldPut(2, Value(std::string(call) + ".jpg"));
    }
  }
  testing::buildIndexes(folder.dir().str() + "/");

  QSLIMAGEFILE images;
  ASSERT_TRUE(images.used());
  EXPECT_TRUE(images.area().readOnly());
  EXPECT_TRUE(images.seek(Value(qslImageKey("EA8/DL1ABC/P"))));
  EXPECT_EQ(xbase::RTRIM(images.get("FILENAME").asString()), "EA8-DL1ABC-P.jpg");
  // The whole key counts: a shorter callsign does not find a longer one.
  EXPECT_FALSE(images.seek(Value(qslImageKey("DL1AB"))));

  Value byName = xbase::createInstance(Symbol("QSLIMAGEFILE"));
  ASSERT_TRUE(byName.isObject());
  xbase::send(*byName.asObject(), Symbol("SEEK"), {Value(qslImageKey("DL1ABC"))});
  EXPECT_EQ(xbase::send(*byName.asObject(), Symbol("FOUND")), Value(true));
  xbase::send(*byName.asObject(), Symbol("CLOSE"));
}

TEST_F(QslImageFile, MissingTableOpensNothing) {
  QSLIMAGEFILE images;
  EXPECT_FALSE(images.used());
  EXPECT_FALSE(images.seek(Value(qslImageKey("DL1ABC"))));
  EXPECT_FALSE(images.found());
}

}  // namespace
}  // namespace data
