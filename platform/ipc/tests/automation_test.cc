// The automation stand-in with a fake map program adapter.
#include "platform/ipc/automation.h"

#include <gtest/gtest.h>

#include "platform/xbase/error_handler.h"

namespace ipc {
namespace {

// A map program that becomes ready after `readyAfter` polls and fails "drawmap:" commands.
class PollingMap : public AutomationObject {
 public:
  explicit PollingMap(int readyAfter) : readyAfter_(readyAfter) {}
  xbase::Value get(std::string_view property) override {
    // The count goes up before the comparison, so this read is included. With readyAfter_ at 3,
    // the first three reads return 0 and the fourth returns -1, as do the reads after it.
    if (property == "Ready") return ++polls_ > readyAfter_ ? -1 : 0;
    if (property == "ClientName") return clientName_;
    raiseAutomationError("Get", "Unknown property");
  }
  void put(std::string_view property, const xbase::Value& value) override {
    if (property != "ClientName") raiseAutomationError("Put", "Unknown property");
    clientName_ = value.asString();
  }
  xbase::Value call(std::string_view method, std::vector<xbase::Value>& args) override {
    // The empty check has to come before args[0] is read below. Both this method and get() rely on
    // raiseAutomationError not returning, since get() has no value to return after it.
    if (method != "Action" || args.empty()) raiseAutomationError("Call", "Unknown method");
    std::string command = args[0].asString();
    // rfind with position 0 matches only at the start of the string, so "drawmap: 1, 2, 3, 4, 0 "
    // fails here while "GetVer" goes on.
    if (command.rfind("drawmap:", 0) == 0) raiseAutomationError("Action", "World Map not selected");
    args[0] = "done " + command;  // by reference
    return 0;
  }
  std::optional<std::string> memberOf(std::int32_t dispid) const override {
    switch (static_cast<std::uint32_t>(dispid)) {
      case 0x60030006:
        return "Action";
      case 0x68030004:
        return "Ready";
      case 0x68030000:
        return "ClientName";
    }
    // An id outside the table, such as the 0x6003000B used below, has no name. The test expects
    // invoking it to end as nil inside callOrNil.
    return std::nullopt;
  }

 private:
  int readyAfter_;
  int polls_ = 0;
  std::string clientName_;
};

TEST(AutomationTest, ProgIdsCreateAdaptersAndUnknownOnesFail) {
  EXPECT_EQ(createObject("vb5VELMAP.VELMAP"), nullptr);
  {
    ProgIdRegistration map("vb5VELMAP.VELMAP", [] { return std::make_unique<PollingMap>(3); });
    // A factory that returns null gives the caller the same result as an unregistered id.
    ProgIdRegistration absent("FTLink.FTConnector", [] { return nullptr; });  // not running
    EXPECT_EQ(createObject("FTLink.FTConnector"), nullptr);
    // The case differs from the registered id on purpose, so the lookup has to ignore case.
    auto object = createObject("VB5VELMAP.velmap");
    ASSERT_NE(object, nullptr);

    std::vector<xbase::Value> none;
    std::vector<xbase::Value> name{xbase::Value("VELMAR")};
    object->invoke(0x68030000, InvokeKind::kPut, name);
    EXPECT_EQ(object->invoke(0x68030000, InvokeKind::kGet, none).asString(), "VELMAR");
    int polls = 0;
    // Ready is read before polls is raised: three reads give 0 and lift polls to 3, then the
    // fourth gives -1 and ends the loop. The limit of 100 keeps an adapter that never gets ready
    // from hanging the test.
    while (object->invoke(0x68030004, InvokeKind::kGet, none).asNumber() != -1 && polls < 100)
      ++polls;
    EXPECT_EQ(polls, 3);

    std::vector<xbase::Value> args{xbase::Value("GetVer")};
    EXPECT_EQ(object->invoke(0x60030006, InvokeKind::kCall, args).asNumber(), 0);
    EXPECT_EQ(args[0].asString(), "done GetVer");
  }
  EXPECT_EQ(createObject("vb5VELMAP.VELMAP"), nullptr);  // the registration ended
}

TEST(AutomationTest, FailingCallsYieldNothingInsideTheErrorScope) {
  PollingMap map(0);
  std::vector<xbase::Value> args{xbase::Value("drawmap: 1, 2, 3, 4, 0 ")};
  xbase::Value result = xbase::callOrNil([&] { return map.call("Action", args); });
  EXPECT_TRUE(result.isNil());
  std::vector<xbase::Value> none;
  EXPECT_TRUE(
      xbase::callOrNil([&] { return map.invoke(0x6003000B, InvokeKind::kCall, none); }).isNil());
  // With readyAfter 0 the first read already gives -1 (1 > 0). It also shows that callOrNil passes
  // a successful value through, so the nils above come from the failures.
  EXPECT_EQ(xbase::callOrNil([&] { return map.get("Ready"); }).asNumber(), -1);
}

}  // namespace
}  // namespace ipc
