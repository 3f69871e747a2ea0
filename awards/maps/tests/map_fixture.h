// A recording map program registered under the map program's ProgID, the map settings of the
// drawings, and a test clock so that the ready wait costs no time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "awards/maps/velmap_link.h"
#include "awards/tests/award_fixture.h"
#include "framework/waits.h"
#include "platform/ipc/testing/fake_programs.h"
#include "platform/xbase/clock.h"
#include "settings/settings.h"

namespace awards::maps::testing {

// Hands the calls to a map the test keeps, so that its record outlives the link's release.
class SharedMap : public ipc::AutomationObject {
 public:
  explicit SharedMap(std::shared_ptr<ipc::testing::FakeMap> map) : map_(std::move(map)) {}
  xbase::Value get(std::string_view p) override { return map_->get(p); }
  void put(std::string_view p, const xbase::Value& v) override { map_->put(p, v); }
  xbase::Value call(std::string_view m, std::vector<xbase::Value>& a) override {
    return map_->call(m, a);
  }
  std::optional<std::string> memberOf(std::int32_t id) const override { return map_->memberOf(id); }

 private:
  std::shared_ptr<ipc::testing::FakeMap> map_;
};

class MapTest : public awards::testing::AwardTest {
 protected:
  void SetUp() override {
    AwardTest::SetUp();
    saved_ = settings::definitions();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_EL_CFMD = 55;
    d.DEF_EL_WRKD = 5;
    d.DEF_EL_CCLR = 0x0000FF00;
    d.DEF_EL_WCLR = 0x000000FF;
    d.DEF_EL_QCLR = 0x00FF0000;
    d.DEF_EL_WIDTH = 2;
    d.DEF_EIGLG = 10;
    d.DEF_EIGBR = 50;
  }
  void TearDown() override {
    registration_.reset();
    settings::definitions() = saved_;
    AwardTest::TearDown();
  }

  // Serves the map program from now on; `version` answers "GetVer".
  void serveMap(std::string version = "10.2", ipc::testing::FakeMapScript script = {}) {
    script.answers.insert(script.answers.begin(), {"GetVer", version});
    map_ = std::make_shared<ipc::testing::FakeMap>(script);
    registration_.reset();
    registration_ = std::make_unique<ipc::ProgIdRegistration>(
        std::string(kMapProgId), [m = map_] { return std::make_unique<SharedMap>(m); });
  }

  // The commands sent through Action, in order.
  std::vector<std::string> commands() const {
    std::vector<std::string> out;
    for (const std::string& c : map_->calls())
      if (c.rfind("call Action ", 0) == 0) out.push_back(c.substr(12));
    return out;
  }
  bool called(const std::string& line) const {
    for (const std::string& c : map_->calls())
      if (c == line) return true;
    return false;
  }

  xbase::FixedClock clock_{xbase::LocalDateTime{2026, 12, 18, 8, 0, 0}};
  framework::WaitGuard waits_{clock_};
  std::shared_ptr<ipc::testing::FakeMap> map_;
  std::unique_ptr<ipc::ProgIdRegistration> registration_;
  settings::VEL_DEFINITIONS saved_;
};

}  // namespace awards::maps::testing
