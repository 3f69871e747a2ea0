/*
 * Holds the shipped pictures against a table of names and sizes, checks the toolbar strip and its
 * legend cell by cell, and feeds the path lookup and the PNG size reader names and files they must
 * refuse. The lookup searches the program folder, so those tests redirect it with a guard, to the
 * source tree or to a scratch folder. The strip and legend are opened straight from the source
 * tree instead.
 */
#include "framework/resources.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/tests/program_folder_guard.h"
#include "platform/gui/image_io.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"

namespace framework {
namespace {

// File names are appended directly, so the closing slash is needed.
const std::string kShippedImages = std::string(VELMAR_SOURCE_DIR) + "/resources/images/";

// Every picture resource the system names, spelled as its code writes it, with its size.
struct Picture {
  // The mixed spelling, such as rsle_calcup beside RSLE_CALCDN, is part of the test, since the
  // lookup has to match in any case.
  const char* name;
  int width;
  int height;
};
// The strip's width of 2112 is 132 cells of 16 pixels; adding a cell means changing it here, in
// the picture, in the legend and in the cell count.
constexpr Picture kPictures[] = {
    {"VELAICON", 16, 16},       {"AVELAICON", 16, 16},
    {"INTERNETICON", 32, 32},   {"VELINFO", 32, 32},
    {"VELBROWSE", 16, 16},      {"VELFORM", 16, 16},
    {"VELMARRIBBON", 2112, 16}, {"CD", 16, 16},
    {"ICO_OK", 16, 16},         {"ICO_CANCEL", 16, 16},
    {"ICO_ADD", 16, 16},        {"ICO_DELETE", 16, 16},
    {"ICO_PRINT", 16, 16},      {"ICO_TOOL", 16, 16},
    {"ICO_FIND", 16, 16},       {"ICO_FONT", 16, 16},
    {"BMP_FOLDER", 16, 16},     {"BMP_FILE", 16, 16},
    {"rsle_calcup", 30, 20},    {"RSLE_CALCDN", 30, 20},
    {"rsle_CALUP", 26, 21},     {"RSLE_CALDN", 26, 21},
    {"rsle_FOLDUP", 22, 21},    {"RSLE_FOLDDN", 22, 21},
    {"rsle_MAGNIFUP", 22, 21},  {"RSLE_MAGNIFDN", 22, 21},
    {"BkGndBitMap", 64, 64},
};

using testing::ProgramFolderGuard;

TEST(ResourcesTest, EveryPictureIsShippedInItsSizeAndFoundByItsName) {
  ProgramFolderGuard guard(std::string(VELMAR_SOURCE_DIR) + "/resources/");
  for (const Picture& picture : kPictures) {
    SCOPED_TRACE(picture.name);
    const std::string path = resourceImagePath(picture.name);
    ASSERT_FALSE(path.empty());
    // pngSize and the full decoder are asked separately, because a truncated file could still
    // carry a proper header.
    std::optional<ImageSize> size = pngSize(path);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, picture.width);
    EXPECT_EQ(size->height, picture.height);
    // The decoder agrees with the header, so the file is a whole PNG.
    std::optional<gui::Image> image = gui::readPng(path);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, picture.width);
  }
}

TEST(ResourcesTest, StripCellsAreDistinctVisiblePictures) {
  std::optional<gui::Image> strip = gui::readPng(kShippedImages + "VELMARRIBBON.png");
  ASSERT_TRUE(strip.has_value());
  ASSERT_EQ(strip->width, kToolbarStripCells * kStripCellSize);
  // Holds the raw pixels of the cells seen so far; insert reports false in `second` when a cell
  // repeats an earlier one.
  std::set<std::vector<std::uint8_t>> seen;
  for (int position = 1; position <= kToolbarStripCells; ++position) {
    SCOPED_TRACE(position);
    std::optional<ImageRect> cell = stripCell(position);
    ASSERT_TRUE(cell.has_value());
    gui::Image picture = strip->crop(cell->x, cell->y, cell->width, cell->height);
    EXPECT_TRUE(seen.insert(picture.pixels).second) << "the same picture as an earlier cell";
    int opaque = 0;
    // Pixels are four bytes with alpha last, so the walk starts at 3 and counts those more than
    // half opaque. Of the 256 pixels in a cell, at least 17 must count.
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4) opaque += picture.pixels[i] > 128;
    EXPECT_GT(opaque, 16) << "an empty cell";
  }
}

TEST(ResourcesTest, LegendNamesEveryStripPositionOnceInOrder) {
  std::ifstream in(kShippedImages + "VELMARRIBBON.legend.txt");
  ASSERT_TRUE(in);
  int expected = 1;
  for (std::string line; std::getline(in, line);) {
    // Comments and blank lines do not advance the expected number.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string number, meaning, source;
    // Fields are separated by tabs. A line that ends right after the second tab fails here, as
    // getline has nothing left to read for the third.
    ASSERT_TRUE(std::getline(fields, number, '\t') && std::getline(fields, meaning, '\t') &&
                std::getline(fields, source, '\t'))
        << line;
    // Compared as text, so "01" or " 1" would fail as well as a skipped or repeated number.
    EXPECT_EQ(number, std::to_string(expected)) << line;
    EXPECT_FALSE(meaning.empty() || source.empty()) << line;
    ++expected;
  }
  // The counter ends one past the last number: 132 entries leave it at 133.
  EXPECT_EQ(expected, kToolbarStripCells + 1);
}

TEST(ResourcesTest, StripCellByPosition) {
  EXPECT_EQ(stripCell(1), (ImageRect{0, 0, 16, 16}));
  // Positions count from 1, so x is (5 - 1) * 16 = 64; the last cell starts at 131 * 16 = 2096.
  EXPECT_EQ(stripCell(5), (ImageRect{64, 0, 16, 16}));
  EXPECT_EQ(stripCell(132), (ImageRect{2096, 0, 16, 16}));
  EXPECT_EQ(stripCell(0), std::nullopt);
  EXPECT_EQ(stripCell(133), std::nullopt);
  EXPECT_EQ(stripCell(-1), std::nullopt);
  // With an explicit count and size, the strip has 4 cells of 24 pixels: (3 - 1) * 24 = 48, and
  // position 5 is past the end.
  EXPECT_EQ(stripCell(3, 4, 24), (ImageRect{48, 0, 24, 24}));
  EXPECT_EQ(stripCell(5, 4, 24), std::nullopt);
}

TEST(ResourcesTest, PathLookupMatchesCaseAndRefusesOtherNames) {
  os::testing::ScratchFolder folder;
  folder.write("program/images/velform.png", "x");
  folder.write("program/images/sub/VELAICON.png", "x");
  folder.write("program/secret.png", "x");
  // Declared after the scratch folder, so the guard is destroyed first and the old program folder
  // is back before the scratch folder's destructor runs.
  ProgramFolderGuard guard(folder / "program/");

  // The result carries the spelling on disk, not the one asked for.
  EXPECT_EQ(resourceImagePath("VelForm"), folder / "program/images/velform.png");
  EXPECT_EQ(resourceImagePath("VELAICON"), "");  // not shipped here
  // The files written above make some of these names real: "../secret" and "sub/VELAICON" would
  // both hit a file if simply joined to the images folder. Backslashes and a drive prefix are
  // refused too, even where the platform would take them as ordinary characters.
  for (const char* name : {"", ".", "..", "../secret", "..\\secret", "sub/VELAICON",
                           "sub\\VELAICON", "/etc/passwd", "C:SECRET"}) {
    EXPECT_EQ(resourceImagePath(name), "") << name;
  }
}

TEST(ResourcesTest, PngSizeRefusesWhatIsNoPng) {
  os::testing::ScratchFolder folder;
  const std::string good = kShippedImages + "VELINFO.png";
  const std::string bytes = os::testing::ScratchFolder::readFile(good);
  // A PNG opens with an 8-byte signature, then the header chunk's length and type, then width at
  // offset 16 and height at 20. Both sizes therefore need 24 bytes, and cutting at 23 loses the
  // last byte of the height.
  ASSERT_GE(bytes.size(), 24u);
  folder.write("short.png", bytes.substr(0, 23));
  folder.write("text.png", "not a picture at all, just text");
  std::string zeroWidth = bytes.substr(0, 24);
  // Clears just the four width bytes; signature and height stay valid, so the zero width alone
  // causes the refusal.
  zeroWidth.replace(16, 4, std::string(4, '\0'));
  folder.write("zero.png", zeroWidth);

  EXPECT_EQ(pngSize(good)->width, 32);
  EXPECT_EQ(pngSize(folder / "short.png"), std::nullopt);
  EXPECT_EQ(pngSize(folder / "text.png"), std::nullopt);
  EXPECT_EQ(pngSize(folder / "zero.png"), std::nullopt);
  EXPECT_EQ(pngSize(folder / "missing.png"), std::nullopt);
  // Neither a folder nor a FIFO is read, and the FIFO is not waited on.
  std::filesystem::create_directory(folder / "folder.png");
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here, so
  // a reader that skips the file type check would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((folder / "fifo.png").c_str(), 0600), 0);
  for (const char* name : {"folder.png", "fifo.png"})
    EXPECT_EQ(pngSize(folder / name), std::nullopt) << name;
}

}  // namespace
}  // namespace framework
