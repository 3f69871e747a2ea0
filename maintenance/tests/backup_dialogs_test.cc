/*
 * Plays the operator of the log backup and restore dialogs: a driver opens each dialog, a callback
 * fills its fields and presses its buttons, and the test then compares the information text and
 * the files in a scratch folder. Expected nested dialogs and message boxes are registered before
 * the click that brings them up, since the click runs the whole backup or restore. The fixture
 * points the process-wide program folder, log location and settings at the scratch folder. Most
 * restores here first make a backup through the backup dialog, so the two are checked against each
 * other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "maintenance/backup_format.h"
#include "maintenance/logbackup.h"
#include "maintenance/logrestore.h"
#include "maintenance/maintenance_classes.h"
#include "maintenance/tests/table_bytes.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "settings/settings.h"

namespace maintenance {
namespace {

namespace fs = std::filesystem;

// The settings changed here are global. Each test gets a new fixture, so the constructor sets the
// language again even after a test that switched it.
class BackupDialogsTest : public ::testing::Test {
 protected:
  BackupDialogsTest() {
    os::setProgramFolder(folder.str());
    registerMaintenanceClasses();
    // Language 2 selects the English texts that the tests compare with literally; 1 gives the
    // German ones.
    settings::definitions().DEF_LANGUAGE = 2;
    settings::definitions().DEF_LOGBK = "";
    // Written in lower case as MYLOG.dbf, while a restore names its files .DBF; a conflict must
    // therefore be found whatever the case of the extension.
    folder.write("logs/MYLOG.dbf", testing::tableBytes(3000));
    // The folder is passed with its trailing slash. The restore dialog shows this same value as
    // its preset target.
    data::setLogLocation((folder.path() / "logs").string() + "/", "MYLOG");
  }
  // Runs before the members are destroyed, so the global paths stop pointing into the scratch
  // folder while it still exists.
  ~BackupDialogsTest() override {
    data::setLogLocation("", "VELMARW");
    os::setProgramFolder("");
  }

  // Runs `dialog` with `action` while its loop runs; returns its information text at the end.
  template <class D>
  std::string run(const char* className, const std::function<void(D&)>& action,
                  const char* infoField) {
    // Filled inside the callback, because the caption has to be read while the dialog is still
    // open.
    std::string info;
    // The cast below is unchecked: className must name the class that D stands for, or the
    // callback works on the wrong type.
    driver.expectDialog(xbase::Symbol(className), [&](gui::DialogWindow& w) {
      auto& d = static_cast<D&>(w);
      action(d);
      info = d.control(infoField)->caption();
      // Comes last: the dialog would otherwise stay open after the action, with nobody to close
      // it.
      d.endDialog(0);
    });
    auto d = gui::create<D>(nullptr);
    driver.run([&] { d->show(gui::SW_SHOWNORMAL); });
    return info;
  }

  // Declared before the driver and so destroyed after it: the files outlive the GUI side of the
  // test.
  os::testing::ScratchFolder folder;
  gui::test::Driver driver;
};

TEST_F(BackupDialogsTest, BackupThenRestoreUnderAnotherNameAfterAConflict) {
  // Neither save nor save/new exists yet; the backup has to create both levels.
  const std::string save = (folder.path() / "save/new").string();
  std::string count;
  std::string info = run<LOGBACKUP>(
      "LOGBACKUP",
      [&](LOGBACKUP& d) {
        // Read before the start button is pressed, so it is the count shown in advance: 3000 bytes
        // fit on one volume.
        count = d.control("LOGBKANZCOUNT")->caption();
        d.control("LOGBKLWSLE")->setCaption(save);
        d.buttonClick(*d.control("LOGBKSTARTPB"));
      },
      "LOGBKINFOTXT");
  EXPECT_EQ(count, "1");
  EXPECT_EQ(info, lang::text(2226));
  EXPECT_EQ(folder.read("save/new/velsave.txt"), markerRecord("MYLOG", 3000));
  // One volume means one piece, so .001 holds the whole table.
  EXPECT_EQ(folder.read("save/new/MYLOG.001"), testing::tableBytes(3000));

  // Closing the conflict dialog touches nothing.
  folder.write("logs/MYLOG.dbf", "current");
  info = run<LOGRESTORE>(
      "LOGRESTORE",
      [&](LOGRESTORE& d) {
        EXPECT_EQ(d.control("LOGRESTDSTLWSLE")->caption(), data::GCLOGPATH());
        d.control("LOGRESTSRCLWSLE")->setCaption(save);
        // The name in the marker, MYLOG, is already taken in the target folder, which is what
        // brings up the conflict dialog. It offers the name without its extension.
        driver.expectDialog(xbase::Symbol("LOGRESTCF"), [](gui::DialogWindow& cf) {
          EXPECT_EQ(static_cast<LOGRESTCF&>(cf).control("DUPLICATEFNOLDFN")->caption(), "MYLOG");
          gui::test::Driver::postClose()(cf);
        });
        d.buttonClick(*d.control("LOGRESTSTARTPB"));
      },
      "LOGRESTINFOTXT");
  EXPECT_EQ(info, "Restore aborted.");
  EXPECT_EQ(folder.read("logs/MYLOG.dbf"), "current");

  // OK with a new name restores beside it.
  info = run<LOGRESTORE>(
      "LOGRESTORE",
      [&](LOGRESTORE& d) {
        d.control("LOGRESTSRCLWSLE")->setCaption(save);
        driver.expectDialog(xbase::Symbol("LOGRESTCF"), [](gui::DialogWindow& w) {
          auto& cf = static_cast<LOGRESTCF&>(w);
          // Typed without an extension; the restore adds .DBF itself.
          cf.control("DUPLICATEFNSLE")->setCaption("OTHER");
          cf.DUPLICATEOKPB();
        });
        d.buttonClick(*d.control("LOGRESTSTARTPB"));
      },
      "LOGRESTINFOTXT");
  EXPECT_EQ(info, "Restore ended successfully.");
  EXPECT_EQ(folder.read("logs/OTHER.DBF"), testing::tableBytes(3000));
  EXPECT_EQ(folder.read("logs/MYLOG.dbf"), "current");

  // Return in the new-name field presses OK, the dialog's default button.
  info = run<LOGRESTORE>(
      "LOGRESTORE",
      [&](LOGRESTORE& d) {
        d.control("LOGRESTSRCLWSLE")->setCaption(save);
        driver.expectDialog(xbase::Symbol("LOGRESTCF"), [&](gui::DialogWindow& w) {
          auto& cf = static_cast<LOGRESTCF&>(w);
          // Emptied first so that the typed keys alone make up the name, and focused because the
          // keys and Return have to reach this field.
          cf.control("DUPLICATEFNSLE")->setCaption("");
          cf.control("DUPLICATEFNSLE")->setFocus();
          driver.typeKeys("THIRD");
          EXPECT_TRUE(driver.pressKey(gui::VK_RETURN));
        });
        d.buttonClick(*d.control("LOGRESTSTARTPB"));
      },
      "LOGRESTINFOTXT");
  EXPECT_EQ(info, "Restore ended successfully.");
  EXPECT_EQ(folder.read("logs/THIRD.DBF"), testing::tableBytes(3000));
  EXPECT_EQ(folder.read("logs/MYLOG.dbf"), "current");
}

// The existing MYLOG.dbf forces the conflict dialog, where each bad name is entered: nothing, only
// blanks, a step to the parent folder, a subfolder, and a drive prefix. "../MYLOG" and "a/b" would
// otherwise lead out of the target folder.
TEST_F(BackupDialogsTest, ANewNameThatIsNoFileNameIsRefusedAndReplacesNothing) {
  folder.write("save/velsave.txt", markerRecord("MYLOG", 40));
  folder.write("save/MYLOG.001", testing::tableBytes(40));
  folder.write("logs/MYLOG.dbf", "current");
  for (const char* typed : {"", "   ", "../MYLOG", "a/b", "C:MYLOG"}) {
    // Names the entry being tried in any failure message, as all five share the same checks.
    SCOPED_TRACE(typed);
    const std::string info = run<LOGRESTORE>(
        "LOGRESTORE",
        [&](LOGRESTORE& d) {
          d.control("LOGRESTSRCLWSLE")->setCaption((folder.path() / "save").string());
          driver.expectDialog(xbase::Symbol("LOGRESTCF"), [&](gui::DialogWindow& w) {
            auto& cf = static_cast<LOGRESTCF&>(w);
            cf.control("DUPLICATEFNSLE")->setCaption(typed);
            cf.DUPLICATEOKPB();
          });
          driver.expectMessageBox(
              {"Error", "The new file name is not a valid file name. Nothing was replaced."});
          d.buttonClick(*d.control("LOGRESTSTARTPB"));
        },
        "LOGRESTINFOTXT");
    // Checked in every round, so a message box that did not appear is blamed on the name that
    // missed it.
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(info, "");
    EXPECT_EQ(folder.read("logs/MYLOG.dbf"), "current");
  }
}

TEST_F(BackupDialogsTest, AnEmptyTargetRestoresIntoTheWorkingFolderLikeALogWithoutFolder) {
  // Overrides the fixture's location with one that has no folder, which leaves the target field
  // empty.
  data::setLogLocation("", "MYLOG");
  // The working folder belongs to the whole process, so it is kept here and put back at the end.
  // The checks between are EXPECTs, which do not leave the test early.
  const std::string working = os::workingFolder();
  os::setWorkingFolder(folder.str());
  folder.write("save/velsave.txt", markerRecord("OTHER", 40));
  folder.write("save/OTHER.001", testing::tableBytes(40));
  const std::string info = run<LOGRESTORE>(
      "LOGRESTORE",
      [&](LOGRESTORE& d) {
        EXPECT_EQ(d.control("LOGRESTDSTLWSLE")->caption(), "");
        d.control("LOGRESTSRCLWSLE")->setCaption(folder / "save");
        d.buttonClick(*d.control("LOGRESTSTARTPB"));
      },
      "LOGRESTINFOTXT");
  EXPECT_EQ(info, "Restore ended successfully.");
  EXPECT_EQ(folder.read("OTHER.DBF"), testing::tableBytes(40));
  os::setWorkingFolder(working);
}

TEST_F(BackupDialogsTest, AnEmptyTargetWritesNothingAndSaysSo) {
  const std::string info = run<LOGBACKUP>(
      "LOGBACKUP",
      [&](LOGBACKUP& d) {
        // Blanks alone count as an empty target.
        d.control("LOGBKLWSLE")->setCaption("  ");
        d.buttonClick(*d.control("LOGBKSTARTPB"));
        // The button must be usable again after the refusal, so the operator can enter a folder
        // and retry.
        EXPECT_TRUE(d.control("LOGBKSTARTPB")->isEnabled());
      },
      "LOGBKINFOTXT");
  EXPECT_EQ(info, lang::text(3979));
  // An empty folder joined with a slash and the marker's name would give this path in the root
  // folder.
  EXPECT_FALSE(fs::exists("/velsave.txt"));
}

TEST_F(BackupDialogsTest, AMediumWithoutTheKindsMarkerIsNotABackupInEitherLanguage) {
  // This is the marker of a notes backup; the log restore looks for velsave.txt and must not
  // accept it.
  folder.write("save/velsaven.txt", notesMarker(1, 1));
  for (const auto& [language, box] :
       {std::pair{2, gui::test::BoxMatch{"Error", "This is not a VELMAR backup diskette!"}},
        std::pair{1, gui::test::BoxMatch{"Fehler", "Dies ist keine VELMAR Backup-Diskette!"}}}) {
    // Set before the dialog is created, so the whole run uses this language.
    settings::definitions().DEF_LANGUAGE = language;
    // The box is captured by a copy of its own because C++17 does not let a lambda capture a
    // structured binding directly.
    run<LOGRESTORE>(
        "LOGRESTORE",
        [&, box = box](LOGRESTORE& d) {
          d.control("LOGRESTSRCLWSLE")->setCaption((folder.path() / "save").string());
          driver.expectMessageBox(box);
          d.buttonClick(*d.control("LOGRESTSTARTPB"));
        },
        "LOGRESTINFOTXT");
  }
}

// A log with its orders in a folder whose names hold blanks and letters outside ASCII, saved to
// such a folder and restored over itself after a change: the table and its rebuilt index are the
// ones saved, byte for byte.
TEST_F(BackupDialogsTest, ALogInFoldersWithBlanksAndUmlautsComesBackByteForByte) {
  const fs::path logs = folder.path() / "Logbücher" / "Mein Log";
  fs::create_directories(logs);
  const std::string table = (logs / "DL1ZZX.dbf").string();
  ASSERT_TRUE(table::createTable(table, table::structureOf(data::logFileDefinition())));
  {
    table::WorkArea a;
    a.use(table, "", table::OpenOptions{false, false});
    // Varies call sign, case, date and deletion mark. For i = 5 the record is number 6, with
    // W9ZZQ, QSONBR 6 and the date 2021-12-31 (5 % 3 = 2), and it is the one marked deleted.
    for (int i = 0; i < 40; ++i) {
      a.append();
      a.fieldPut("CALLSIGN", xbase::Value(std::string(i % 2 ? "W9ZZQ" : "ja1zzv")));
      a.fieldPut("QSONBR", xbase::Value(double(i + 1)));
      a.fieldPut("BEM", xbase::Value(std::string("Grüße aus Köln")));
      a.fieldPut("DATUM", xbase::Value(xbase::Date::fromYmd(2019 + i % 3, 12, 31)));
      if (i == 5) a.deleteRecord();
    }
  }
  data::setLogLocation(logs.string() + "/", "DL1ZZX");
  ASSERT_TRUE(data::CREATELOGINDEX(nullptr, false));
  const std::string dbf = folder.read("Logbücher/Mein Log/DL1ZZX.dbf");
  const std::string cdx = folder.read("Logbücher/Mein Log/DL1ZZX.cdx");
  // Without this, an index missing both before and after would compare as equal.
  ASSERT_FALSE(cdx.empty());
  const std::string save = (folder.path() / "Sicherung März 2026").string();
  std::string info = run<LOGBACKUP>(
      "LOGBACKUP",
      [&](LOGBACKUP& d) {
        d.control("LOGBKLWSLE")->setCaption(save);
        d.buttonClick(*d.control("LOGBKSTARTPB"));
      },
      "LOGBKINFOTXT");
  EXPECT_EQ(info, lang::text(2226));
  // Changed after the backup.
  {
    table::WorkArea a;
    a.use(table, "", table::OpenOptions{false, false});
    // Record 2 came from i = 1 and held W9ZZQ. The change makes the table differ from the backup,
    // so a restore that did nothing fails the comparison below.
    a.goTo(2);
    a.fieldPut("CALLSIGN", xbase::Value(std::string("DL1ZZX")));
  }
  info = run<LOGRESTORE>(
      "LOGRESTORE",
      [&](LOGRESTORE& d) {
        d.control("LOGRESTSRCLWSLE")->setCaption(save);
        // OK with the offered name unchanged means replacing the existing log.
        driver.expectDialog(xbase::Symbol("LOGRESTCF"), [](gui::DialogWindow& w) {
          static_cast<LOGRESTCF&>(w).DUPLICATEOKPB();
        });
        d.buttonClick(*d.control("LOGRESTSTARTPB"));
      },
      "LOGRESTINFOTXT");
  EXPECT_EQ(info, "Restore ended successfully.");
  // Compared as truth values: a difference of binary files prints nothing useful.
  EXPECT_TRUE(folder.read("Logbücher/Mein Log/DL1ZZX.dbf") == dbf);
  EXPECT_TRUE(folder.read("Logbücher/Mein Log/DL1ZZX.cdx") == cdx);
}

// A restore over the log while another window holds it open (the QSO entry window): on this
// system the file could be replaced under that window, whose next QSOs would go to a file no
// longer there. The restore refuses, says why, and the log keeps what that window writes.
TEST_F(BackupDialogsTest, ARestoreOverALogHeldOpenReplacesNothingAndSaysSo) {
  const std::string table = (folder.path() / "logs/MYLOG.dbf").string();
  // Replaces the fixture's filler bytes with a real table, which the work areas here can open and
  // append to.
  ASSERT_TRUE(table::createTable(table, table::structureOf(data::logFileDefinition())));
  {
    table::WorkArea a;
    a.use(table, "", table::OpenOptions{false, false});
    a.append();
    a.fieldPut("CALLSIGN", xbase::Value(std::string("DL1ZZX")));
  }
  const std::string save = (folder.path() / "save").string();
  EXPECT_EQ(run<LOGBACKUP>(
                "LOGBACKUP",
                [&](LOGBACKUP& d) {
                  d.control("LOGBKLWSLE")->setCaption(save);
                  d.buttonClick(*d.control("LOGBKSTARTPB"));
                },
                "LOGBKINFOTXT"),
            lang::text(2226));
  // Opened only after the backup and held through the whole restore, so the refusal comes from
  // this handle.
  table::WorkArea entry;  // the QSO entry window's server on the log
  entry.use(table, "", table::OpenOptions{true, false});
  run<LOGRESTORE>(
      "LOGRESTORE",
      [&](LOGRESTORE& d) {
        d.control("LOGRESTSRCLWSLE")->setCaption(save);
        driver.expectDialog(xbase::Symbol("LOGRESTCF"), [](gui::DialogWindow& w) {
          static_cast<LOGRESTCF&>(w).DUPLICATEOKPB();
        });
        driver.expectMessageBox(
            {"Error", "The file is open in another window or program. Nothing was replaced."});
        d.buttonClick(*d.control("LOGRESTSTARTPB"));
      },
      "LOGRESTINFOTXT");
  // Appends through the handle opened before the restore; the record must land in the file that is
  // still found under the log's path.
  entry.append();
  entry.fieldPut("CALLSIGN", xbase::Value(std::string("W9ZZQ")));
  entry.close();
  table::WorkArea log;
  log.use(table, "", table::OpenOptions{true, true});
  // Counts DL1ZZX from before the backup and W9ZZQ from after the refused restore. Had the file
  // been replaced, the path would lead to the saved table with one record.
  EXPECT_EQ(log.lastRec(), 2u);
}

}  // namespace
}  // namespace maintenance
