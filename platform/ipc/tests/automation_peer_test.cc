// Automation objects served by another "process" (a peer thread) over the per-user socket.
#include "platform/ipc/automation_peer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>

#include "platform/ipc/peer.h"
#include "platform/ipc/runtime_folder.h"
#include "platform/ipc/testing/dde_fixture.h"
#include "platform/ipc/testing/fake_programs.h"
#include "platform/xbase/error_handler.h"

namespace ipc {
namespace {

using namespace std::chrono_literals;
using testing::FakeMap;
using testing::FakeRig;
using testing::PeerThread;
using testing::RuntimeFolder;

TEST(AutomationPeerTest, ValuesSurviveTheWireAndMalformedOnesReadAsNothing) {
  for (const xbase::Value& v : {xbase::Value("14.074 \r\n"), xbase::Value(""),
                                xbase::Value(14.0745678), xbase::Value(-1), xbase::Value(true)}) {
    EXPECT_TRUE(decodeValue(encodeValue(v)) == v) << encodeValue(v);
  }
  // Nil is checked by its text, because malformed text also decodes to nil and a round trip alone
  // would prove little.
  EXPECT_EQ(encodeValue(xbase::Value()), "u");
  for (std::string_view bad : {"", "x1", "n", "n1.5e", "l2", "nabc"})
    EXPECT_TRUE(decodeValue(bad).isNil()) << bad;
}

TEST(AutomationPeerTest, ARigServedByAnotherProgramIsReadAndCalledByName) {
  // Declared first so that XDG_RUNTIME_DIR stays set until the peer thread has been joined.
  RuntimeFolder runtime;
  FakeRig* rig = nullptr;
  // Outlives the peer, whose lambdas hold references to it; they create and reset the service on
  // the peer thread, because the hub keeps its list per thread.
  std::unique_ptr<AutomationService> service;
  PeerThread peer(
      [&] {
        service = std::make_unique<AutomationService>("FTLink.FTConnector", [&] {
          FakeRig::Script script;
          script.failing = {"AUTOMODE"};
          auto made = std::make_unique<FakeRig>(script);
          // Kept so the test can read the recorded calls; the object itself belongs to whoever
          // receives `made`.
          rig = made.get();
          return made;
        });
      },
      [&] { service.reset(); });
  ASSERT_TRUE(service->listening());

  // The name differs in case from the one served; socketPath() lowers both to
  // "ftlink.ftconnector.sock".
  auto object = createObject("ftlink.ftconnector");  // no adapter in this process
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->get("Freq").asNumber(), 14.0745678);
  std::vector<xbase::Value> args{xbase::Value(7.0351)};
  EXPECT_TRUE(object->call("SetFreq", args).isNil());
  // Reads back what SetFreq stored, this time with the property in lower case, since FakeRig
  // compares names in upper case.
  EXPECT_EQ(object->get("freq").asNumber(), 7.0351);

  // A failing member raises on this side; inside the error scope it yields nothing.
  EXPECT_TRUE(xbase::callOrNil([&] { return object->get("AutoMode"); }).isNil());
  // FakeRig refuses every put, so this error starts in the peer and must arrive here with its
  // description.
  auto error = xbase::trapError([&] { object->put("Freq", xbase::Value(1)); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->subsystem, "OLE");
  EXPECT_NE(error->description.find("Read-only property Freq"), std::string::npos);
  EXPECT_EQ(object->get("SMeter").asNumber(), 127);  // the conversation goes on

  // The two failing members are listed as well, because FakeRig records a call before it raises.
  // Names appear as the caller wrote them, hence both "Freq" and "freq".
  EXPECT_EQ(rig->calls(), (std::vector<std::string>{"get Freq", "call SetFreq 7.0351", "get freq",
                                                    "get AutoMode", "put Freq 1", "get SMeter"}));
}

TEST(AutomationPeerTest, AMapIsDrivenByDispatchIdsWithAStringByReference) {
  RuntimeFolder runtime;
  std::unique_ptr<AutomationService> service;
  PeerThread peer(
      [&] {
        service = std::make_unique<AutomationService>("vb5VELMAP.VELMAP", [] {
          return std::make_unique<FakeMap>(FakeMap::Script{3, {"drawmap:"}});
        });
      },
      [&] { service.reset(); });

  auto map = createObject("vb5VELMAP.VELMAP");
  ASSERT_NE(map, nullptr);
  std::vector<xbase::Value> none;
  std::vector<xbase::Value> name{xbase::Value("VELMAR")};
  // FakeMap::memberOf() turns this id into ClientName, so the put and the get below reach the same
  // property without naming it.
  map->invoke(0x68030000, InvokeKind::kPut, name);
  EXPECT_EQ(map->invoke(0x68030000, InvokeKind::kGet, none).asString(), "VELMAR");
  int polls = 1;
  while (map->invoke(0x68030004, InvokeKind::kGet, none).asNumber() != -1 && polls < 100) ++polls;
  // The script's readyAfter is 3: polls 0, 1 and 2 of the fake answer 0 and the next answers -1.
  // The counter starts at 1 and rises three times, which gives 4. The limit of 100 ends the loop
  // if the map never gets ready.
  EXPECT_EQ(polls, 4);

  std::vector<xbase::Value> command{xbase::Value("GetVer")};
  EXPECT_EQ(map->invoke(0x60030006, InvokeKind::kCall, command).asNumber(), 0);
  // The call's result and its changed argument travel back separately: 0 is what Action returned,
  // and the text is what it wrote over args[0].
  EXPECT_EQ(command[0].asString(), "OK GetVer");
  // Begins with the scripted failing prefix "drawmap:", so Action raises instead of answering.
  std::vector<xbase::Value> draw{xbase::Value("drawmap: 1, 2, 3, 4, 0 ")};
  EXPECT_TRUE(
      xbase::callOrNil([&] { return map->invoke(0x60030006, InvokeKind::kCall, draw); }).isNil());
  // memberOf() knows no such id, and the caller must get an error rather than a nil value.
  EXPECT_TRUE(xbase::trapError([&] { map->invoke(0x12345, InvokeKind::kGet, none); }));

  // Each creation is an object of its own.
  auto second = createObject("vb5VELMAP.VELMAP");
  ASSERT_NE(second, nullptr);
  // The first map was named VELMAR above, so an empty name here shows that the two share no state.
  EXPECT_EQ(second->get("ClientName").asString(), "");
}

TEST(AutomationPeerTest, CreationFailsCleanlyAndSilentPeersTimeOut) {
  RuntimeFolder runtime;
  EXPECT_EQ(createObject("No.Such"), nullptr);

  std::unique_ptr<AutomationService> refusing;
  PeerThread peer(
      [&] {
        refusing = std::make_unique<AutomationService>(
            "Rig.Off", [] { return std::unique_ptr<AutomationObject>(); });
      },
      [&] { refusing.reset(); });
  // The service is running but its factory returns null, which must look to the caller like a
  // program that is not there.
  EXPECT_EQ(createObject("Rig.Off"), nullptr);

  // A peer that accepts but never answers: creation gives up after the time-out.
  setTransactionTimeout(200ms);
  std::string path = socketPath(privateFolder("velmar-ole"), "Rig.Mute");
  // The kernel completes a connection from the backlog without accept(), so the client connects
  // and then waits for an answer that never comes.
  int mute = listenAt(path);
  ASSERT_GE(mute, 0);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(createObject("Rig.Mute"), nullptr);
  // Three seconds lies between the 200 ms set here and the default of five, so passing shows that
  // the changed limit was used.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  ::close(mute);
  // The limit is shared by the whole process, so later tests would inherit the short one.
  setTransactionTimeout(5000ms);
}

}  // namespace
}  // namespace ipc
