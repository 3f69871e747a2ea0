// The award mode editor opened by "&Modes..." of the start windows.
#include "awards/windows/mode_editor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "awards/windows/tests/start_window_fixture.h"
#include "platform/os/paths.h"
#include "radio/modes.h"
#include "settings/config_file.h"

namespace awards {
namespace {

using xbase::Symbol;

class ModeEditorTest : public testing::StartWindowTest {
 protected:
  // Opens the editor from the start window `startClass` and runs `action` on it while it shows.
  void edit(const char* startClass, const std::function<void(ALLDIPLOMMODE&)>& action) {
    AWARDSTART& w = openStart(startClass);
    bool shown = false;
    driver_->expectDialog(Symbol("ALLDIPLOMMODE"), [&](gui::DialogWindow& d) {
      shown = true;
      auto* editor = dynamic_cast<ALLDIPLOMMODE*>(&d);
      ASSERT_NE(editor, nullptr);
      action(*editor);
      if (editor->isVisible()) editor->endDialog(0);
    });
    button(w, "DIPLMODEPB").click();
    EXPECT_TRUE(shown);
    driver_->close(w);
  }
  static std::string caption(const ALLDIPLOMMODE& e, const std::string& name) {
    return e.control(name)->caption();
  }
  static gui::Edit& field(const ALLDIPLOMMODE& e, int row, int column) {
    return *dynamic_cast<gui::Edit*>(
        e.control("MODESLE" + std::to_string(row) + std::to_string(column)));
  }
};

TEST_F(ModeEditorTest, RowsLabelsAndCaptionsFollowTheAward) {
  const struct {
    const char* startClass;
    const char* type;
    std::vector<std::string> labels;  // the visible rows
  } kCases[] = {
      {"DXCCDIPLOMPRO", "DXCC", {"Phonie", "CW", "RTTY", "SAT"}},
      {"IOTADIPLOMPRO", "IOTA", {"Phonie", "CW", "RTTY"}},
      {"WAEDIPLOMPRO", "WAE", {"Phonie", "CW", "RTTY"}},
      {"WASDIPLOMPRO", "WAS", {"SSB", "CW", "RTTY", "SSTV"}},
      {"WAZDIPLOMPRO", "WAZ", {"SSB", "CW", "RTTY", "SSTV", "Digital"}},
      {"WACDIPLOMPRO", "WAC", {"Phonie", "CW", "RTTY", "SSTV", "SAT"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    edit(c.startClass, [&](ALLDIPLOMMODE& e) {
      EXPECT_EQ(e.caption(), std::string(c.type) + " Award Modes");
      EXPECT_EQ(caption(e, "DIPLMODETXT"), std::string(c.type) + " Mode");
      for (int row = 1; row <= 5; ++row) {
        const bool visible = row <= int(c.labels.size());
        EXPECT_EQ(e.control("MODETXT" + std::to_string(row))->isVisible(), visible) << row;
        EXPECT_EQ(field(e, row, 1).isEnabled(), visible) << row;
        if (visible) {
          EXPECT_EQ(caption(e, "MODETXT" + std::to_string(row)), c.labels[row - 1]);
        }
      }
    });
  }
}

TEST_F(ModeEditorTest, WithoutTheSectionTheDefaultsShowAndSaveWritesThem) {
  edit("WASDIPLOMPRO", [&](ALLDIPLOMMODE& e) {
    const std::vector<std::string> row1 = {"SSB", "J3E", "A3E", "F3E", "", ""};
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(xbase::TRIM(field(e, 1, n).currentText()), row1[n - 1]);
    field(e, 2, 6).setText("cw2 ");
    e.SAVEMODESPB();
  });
  const ModeList saved = GETWASMODEVALUES();
  EXPECT_EQ(saved[0], "SSB");
  EXPECT_EQ(saved[11], "CW2") << "upper case, trimmed";
  const std::string text = configText();
  EXPECT_NE(text.find("WAS_SSTV1=SSTV"), std::string::npos);
  EXPECT_EQ(text.find("DXCC_"), std::string::npos) << "saving WAS changes no DXCC key";
}

TEST_F(ModeEditorTest, SavingDxccRebuildsTheModeGroupsAndAnEmptiedFirstFieldGivesTheDefaults) {
  edit("DXCCDIPLOMPRO", [&](ALLDIPLOMMODE& e) {
    field(e, 1, 1).setText("PHX");
    e.SAVEMODESPB();
  });
  EXPECT_EQ(GETDXCCMODEVALUES()[0], "PHX");
  EXPECT_TRUE(radio::velModes().ISSSB("PHX")) << "the program-wide groups follow at once";
  EXPECT_EQ(configText().find("WAS_"), std::string::npos);
  edit("DXCCDIPLOMPRO", [&](ALLDIPLOMMODE& e) {
    EXPECT_EQ(xbase::TRIM(field(e, 1, 1).currentText()), "PHX");
    field(e, 1, 1).setText("");
    e.SAVEMODESPB();
  });
  edit("DXCCDIPLOMPRO", [&](ALLDIPLOMMODE& e) {
    EXPECT_EQ(xbase::TRIM(field(e, 1, 1).currentText()), "SSB") << "the defaults again";
  });
}

// The configuration file cannot be written: the box names it, the editor stays open with what was
// typed, and the mode groups stay as they were.
TEST_F(ModeEditorTest, AWriteFailureIsToldAndKeepsTheEditorOpen) {
  edit("DXCCDIPLOMPRO", [&](ALLDIPLOMMODE& e) {
    field(e, 1, 1).setText("PHX");
    const std::string file = settings::configurationPath();
    std::filesystem::remove(os::resolvePath(file));
    std::filesystem::create_directory(os::resolvePath(file));
    driver_->expectMessageBox(gui::test::BoxMatch{"", file});
    e.SAVEMODESPB();
    EXPECT_TRUE(driver_->expectationsMet());
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(xbase::TRIM(field(e, 1, 1).currentText()), "PHX");
  });
  EXPECT_FALSE(radio::velModes().ISSSB("PHX"));
}

}  // namespace
}  // namespace awards
