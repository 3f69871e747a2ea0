/*
 * Shows the format dialog by its registered class name against a made-up drive map, mount table
 * and disk service, so no real medium is touched. The fixture installs those three and loads the
 * texts. A test first queues the message boxes it expects with the driver, then shows the dialog,
 * then compares the requests the recorder kept. The last test reaches the same dialog through the
 * backup dialog and also reads back the file written to the drive's folder.
 */
#include "maintenance/velformatdialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/log_location.h"
#include "maintenance/logbackup.h"
#include "maintenance/maintenance_classes.h"
#include "platform/gui/buttons.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/drives.h"
#include "platform/os/folders.h"
#include "platform/os/medium_format.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "settings/settings.h"

namespace maintenance {
namespace {

// Takes the place of the disk service: each request is kept as device and quick flag, and `answer`
// is returned, so a test sets `answer` before it shows the dialog.
struct Recorder : os::MediumFormatter {
  std::vector<std::pair<std::string, bool>> calls;
  os::FormatResult answer = os::FormatResult::kDone;
  os::FormatResult format(const std::string& device, bool quick) override {
    calls.emplace_back(device, quick);
    return answer;
  }
};

// A: holds a medium (/dev/sdb1), B: is empty; the service is a recorder.
class FormatDialogTest : public ::testing::Test {
 protected:
  // The mount line names only folder a, as /dev/sdb1; B: thus has a folder in the drive map but no
  // device.
  FormatDialogTest()
      : drives_(driveMap()),
        mounts_("40 22 8:17 / " + folder / "a" + " rw - vfat /dev/sdb1 rw\n"),
        service_(recorder) {
    registerMaintenanceClasses();
    // The expected box texts are English, so language and resource must be in place before a
    // dialog is shown.
    settings::definitions().DEF_LANGUAGE = 2;
    lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL");
    std::filesystem::create_directories(folder / "a");
  }
  ~FormatDialogTest() override { lang::unload(); }

  // Runs from the constructor's initializer list, so it may use only `folder`, which is declared
  // before the guards. C: is left out, and a test relies on that to get a drive that is not
  // removable.
  os::DriveMap driveMap() {
    os::DriveMap map;
    map.set('A', folder / "a", true);
    map.set('B', folder / "b", true);
    return map;
  }

  // VELFORMATDIALOG made and shown by name, as the backup does.
  bool formatByName(xbase::Value drive, bool quick = false) {
    xbase::Value dialog = xbase::createInstance(xbase::Symbol("VELFORMATDIALOG"), {{}, drive});
    // The constructor takes no quick flag, so it is set between creation and SHOW.
    xbase::set(*dialog.asObject(), xbase::Symbol("QUICKFORMAT"), xbase::Value(quick));
    return xbase::send(*dialog.asObject(), xbase::Symbol("SHOW")).asLogic();
  }

  // These members must stay above the guards: the guards are built from them and, destroyed in
  // reverse order, are gone before the folder and the recorder.
  os::testing::ScratchFolder folder;
  gui::test::Driver driver;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();

 private:
  os::DriveMapGuard drives_;
  os::MountTableGuard mounts_;
  os::MediumFormatterGuard service_;
};

using Device = std::pair<std::string, bool>;

TEST_F(FormatDialogTest, FormatsTheMediumOfTheDriveOnlyWhenConfirmed) {
  driver.expectMessageBox({"Format medium", "drive A: (/dev/sdb1) will be erased"}, gui::IDYES);
  EXPECT_TRUE(formatByName(xbase::Value("a:\\"), true));
  driver.expectMessageBox({"Format medium", "drive A:"}, gui::IDYES);
  EXPECT_TRUE(formatByName(xbase::Value(std::string("A")), false));
  EXPECT_EQ(recorder->calls, (std::vector<Device>{{"/dev/sdb1", true}, {"/dev/sdb1", false}}));

  // No is the default answer and formats nothing.
  driver.expectMessageBox({"Format medium", "will be erased"});
  EXPECT_FALSE(formatByName(xbase::Value("A:")));
  EXPECT_EQ(recorder->calls.size(), 2u);
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(FormatDialogTest, WhatIsNotFormattedAndWhy) {
  // In the rows that never reach the service its answer is kDone, so a request slipping through
  // would make SHOW return TRUE and fail the row.
  const struct {
    xbase::Value drive;
    os::FormatResult service;
    std::string message;  // "" for no box at all
    bool serviceCalled;
  } cases[] = {
      {xbase::Value(""), os::FormatResult::kDone, "", false},
      {xbase::Value("  "), os::FormatResult::kDone, "", false},
      {xbase::Value("1:"), os::FormatResult::kDone, "", false},
      {xbase::Value("B:"), os::FormatResult::kDone, "No medium is mounted in drive B:", false},
      {xbase::Value("C:\\"), os::FormatResult::kDone, "Drive C: is not a removable drive", false},
      {xbase::Value("A:"), os::FormatResult::kFixedDisk, "Drive A: is not a removable drive", true},
      {xbase::Value("A:"), os::FormatResult::kNoService, "(UDisks2) does not answer", true},
      {xbase::Value("A:"), os::FormatResult::kFailed, "drive A: could not be formatted", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    recorder->answer = c.service;
    recorder->calls.clear();
    // The driver's list grows over the rows, so only the difference counts: none for a blank
    // drive, one for B:, two for a failed format (confirmation, then message).
    const std::size_t boxes = driver.messageBoxes().size();
    if (c.serviceCalled) driver.expectMessageBox({"", "will be erased"}, gui::IDYES);
    if (!c.message.empty()) driver.expectMessageBox({"Format medium", c.message});
    EXPECT_FALSE(formatByName(c.drive));
    EXPECT_EQ(recorder->calls.size(), c.serviceCalled ? 1u : 0u);
    EXPECT_EQ(driver.messageBoxes().size() - boxes,
              (c.serviceCalled ? 1u : 0u) + (c.message.empty() ? 0u : 1u));
    EXPECT_TRUE(driver.expectationsMet());
  }
}

TEST_F(FormatDialogTest, ABackupWithFormatTickedFormatsEachMediumBeforeWritingIt) {
  os::setProgramFolder(folder.str());
  folder.write("logs/MYLOG.dbf", std::string(3000, 'q'));
  data::setLogLocation((folder.path() / "logs").string() + "/", "MYLOG");
  driver.expectDialog(xbase::Symbol("LOGBACKUP"), [&](gui::DialogWindow& w) {
    auto& d = static_cast<LOGBACKUP&>(w);
    d.control("LOGBKLWSLE")->setCaption("A:\\");
    static_cast<gui::Button*>(d.control("LOGBKFORMATCB"))->setCheckState(gui::BST_CHECKED);
    // Queued before the click, because the click runs the backup: first the prompt for medium 001,
    // then the format confirmation.
    driver.expectMessageBox({"", "001"}, gui::IDOK);
    driver.expectMessageBox({"Format medium", "drive A: (/dev/sdb1)"}, gui::IDYES);
    d.buttonClick(*d.control("LOGBKSTARTPB"));
    d.endDialog(0);
  });
  auto d = gui::create<LOGBACKUP>(nullptr);
  driver.run([&] { d->show(gui::SW_SHOWNORMAL); });
  // Both settings outlive the test, so they are put back for the tests that follow.
  data::setLogLocation("", "VELMARW");
  os::setProgramFolder("");
  EXPECT_TRUE(driver.expectationsMet());
  // One medium was enough, hence one request; without the quick option it is a full format.
  EXPECT_EQ(recorder->calls, (std::vector<Device>{{"/dev/sdb1", false}}));
  EXPECT_EQ(folder.read("a/MYLOG.001"), std::string(3000, 'q'));
}

}  // namespace
}  // namespace maintenance
