/*
 * Checks how a callsign is turned into a card picture and caption for the viewer. The fixture
 * points the program folder at a scratch folder, sets the picture path and supplies a fake viewer;
 * each test then builds the table it needs and reads back what the viewer received.
 */
#include "radio/qsl_image.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "settings/settings.h"

namespace radio {
namespace {

using os::testing::ScratchFolder;

class FakeViewer : public QslImageDisplay {
 public:
  void SETFILENAME(const std::string& file) override { this->file = file; }
  void setCaption(const std::string& caption) override { this->caption = caption; }
  std::string file = "unchanged", caption = "unchanged";
};

class QslImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = os::programFolder();
    os::setProgramFolder(folder_.str());
    // The trailing blanks must be dropped before the file name is added: "/cards/   " and
    // "ea8.png" give "/cards/ea8.png".
    settings::definitions().DEF_QSLIMG_PATH = "/cards/   ";
    setQslImageWindowFinder([this] { return open_ ? &viewer_ : nullptr; });
  }
  void TearDown() override {
    // Removed here because the finder points into this fixture.
    setQslImageWindowFinder({});
    settings::definitions().DEF_QSLIMG_PATH.clear();
    os::setProgramFolder(previous_);
  }
  void makeTable(bool withIndex) {
    ASSERT_TRUE(table::createTable(folder_ / "QSLIMAGE.DBF",
                                   {{"CALLSIGN", 'C', 26, 0}, {"FILENAME", 'C', 100, 0}}));
    table::WorkArea area;
    area.use(folder_ / "QSLIMAGE.DBF", {}, {.shared = false});
    // The second call is stored with a dash, which the slash in EA8/DL1XY has to match.
    for (auto [call, file] : {std::pair{"DL1ABC", "dl1abc.jpg"}, {"EA8-DL1XY", "ea8.png"}}) {
      area.append();
      area.fieldPut("CALLSIGN", xbase::Value(call));
      area.fieldPut("FILENAME", xbase::Value(file));
    }
    if (withIndex) {
      ASSERT_EQ(table::createOrder(area, folder_ / "qslIMAGE.cdx", {"CALLSIGN", "CALLSIGN"}),
                table::CreateResult::kOk);
    }
  }

  ScratchFolder folder_;
  std::string previous_;
  FakeViewer viewer_;
  bool open_ = true;
};

TEST_F(QslImageTest, PortableCallFindsItsEntryStoredWithADash) {
  makeTable(true);
  EXPECT_TRUE(DISPLAYQSLIMAGE("EA8/DL1XY"));
  EXPECT_EQ(viewer_.file, "/cards/ea8.png");
  EXPECT_EQ(viewer_.caption, "QSL Image - Callsign: EA8/DL1XY");
  // No entry matches, so the earlier card must be replaced by the background and the callsign must
  // leave the caption.
  EXPECT_TRUE(DISPLAYQSLIMAGE("W1AW"));
  EXPECT_EQ(viewer_.file, folder_.str() + "/velmarbg.bmp");
  EXPECT_EQ(viewer_.caption, "QSL Image");
  EXPECT_EQ(table::findArea("QSLIMAGE"), nullptr);
}

// A missing index must not count as a missing table; the record is still found.
TEST_F(QslImageTest, WithoutIndexTheTableIsSearchedThrough) {
  makeTable(false);
  EXPECT_TRUE(DISPLAYQSLIMAGE("DL1ABC"));
  EXPECT_EQ(viewer_.file, "/cards/dl1abc.jpg");
}

TEST_F(QslImageTest, NothingWithoutViewerOrTable) {
  EXPECT_TRUE(DISPLAYQSLIMAGE("DL1ABC"));
  EXPECT_EQ(viewer_.file, "unchanged");
  makeTable(true);
  // Now the table exists, so only the closed viewer can keep the file name unchanged.
  open_ = false;
  EXPECT_TRUE(DISPLAYQSLIMAGE("DL1ABC"));
  EXPECT_EQ(viewer_.file, "unchanged");
}

}  // namespace
}  // namespace radio
