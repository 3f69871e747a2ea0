/*
 * Checks that a notifier calls its clients in the order they were added, copes with clients that
 * go during or between broadcasts, and stays silent until each suspension is matched by a resume.
 */
#include "platform/table/notifications.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/xbase/class_registry.h"

namespace table {
namespace {

using xbase::Value;

class Listener : public xbase::Object {
 public:
  xbase::Symbol className() const override {
    static const xbase::Symbol name("TESTLISTENER");
    return name;
  }
  // Not owned; NOTIFY writes through it, so it must be set before a broadcast.
  std::vector<int>* log = nullptr;
};

TEST(NotifierTest, ClientsInRegistrationOrderAndChangesDuringABroadcast) {
  xbase::defineClass<Listener>("TESTLISTENER").method("NOTIFY", [](Listener& l, int code) {
    l.log->push_back(100 + code);
  });
  Notifier n;
  std::vector<int> log;
  int second = 0;
  n.add([&](int code, const Value&) {
    log.push_back(code);
    n.remove(second);  // a later client removed by an earlier one is not called
  });
  second = n.add([&](int code, const Value&) { log.push_back(-code); });
  auto listener = std::make_unique<Listener>();
  listener->log = &log;
  int id = n.add(*listener);
  EXPECT_EQ(n.add(*listener), id);  // once only
  EXPECT_TRUE(n.broadcast(3));
  // The function logs 3 and the object 100 + 3; the removed client's -3 is missing.
  EXPECT_EQ(log, (std::vector<int>{3, 103}));

  // A destroyed object client is dropped; the others go on.
  listener.reset();
  log.clear();
  n.broadcast(-1);
  EXPECT_EQ(log, std::vector<int>{-1});
  EXPECT_EQ(n.size(), 1u);
}

TEST(NotifierTest, SuspensionIsCounted) {
  Notifier n;
  int calls = 0;
  n.add([&](int, const Value&) { ++calls; });
  n.suspend();
  n.suspend();
  EXPECT_FALSE(n.broadcast(4));
  n.resume();
  EXPECT_FALSE(n.broadcast(4));
  n.resume();
  n.resume();  // extra resumes change nothing
  EXPECT_TRUE(n.broadcast(4));
  // Broadcasts made while suspended are dropped, not delivered later.
  EXPECT_EQ(calls, 1);
  n.suspend();
  // One suspend is enough, so the extra resume did not push the count below zero.
  EXPECT_TRUE(n.suspended());
}

}  // namespace
}  // namespace table
