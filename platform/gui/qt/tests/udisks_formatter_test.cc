// The UDisks2 formatter against a fake UDisks2 service on a private D-Bus bus: no real device is
// ever touched.
#include "platform/gui/qt/udisks_formatter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "platform/os/drives.h"

namespace gui::qt {
namespace {

// Both prefixes end in a slash, so adding a device name such as sdb1 gives a whole object path.
constexpr const char* kBlocks = "/org/freedesktop/UDisks2/block_devices/";
constexpr const char* kDrives = "/org/freedesktop/UDisks2/drives/";

// Answers the few UDisks2 calls the formatter makes and records the ones that change a device.
// Its devices: sdb1 a FAT stick labelled "FIELD DAY", sda2 the system disk, sdc1 a fixed data
// disk, sdd1 a stick whose format fails, sde1 an exFAT stick with a label too long for FAT.
class FakeUDisks : public QDBusVirtualObject {
 public:
  // The formatter names path, interface and method itself in each call, so an empty introspection
  // is enough.
  QString introspect(const QString&) const override { return {}; }

  // Runs in the fixture's thread_ once offerService has moved the object there. The answer depends
  // on the method name and the last section of the object path; the interface is not looked at. A
  // method other than ResolveDevice and Get counts as one that changes a device and is recorded.
  bool handleMessage(const QDBusMessage& m, const QDBusConnection& connection) override {
    const QString path = m.path();
    const QString name = path.section('/', -1);
    // The reply starts as an error, and a branch that succeeds replaces it. A failing call only
    // has to leave it alone.
    QDBusMessage reply = m.createErrorReply("org.freedesktop.UDisks2.Error.Failed", "no");
    if (m.member() == "ResolveDevice") {
      const QString device =
          qdbus_cast<QVariantMap>(m.arguments().value(0)).value("path").toString();
      // An unlisted device such as /dev/sdz9 gets a successful reply with an empty list, not an
      // error, so the formatter has to check the count.
      QList<QDBusObjectPath> found;
      if (QStringList{"/dev/sdb1", "/dev/sda2", "/dev/sdc1", "/dev/sdd1", "/dev/sde1"}.contains(
              device))
        found.append(QDBusObjectPath(kBlocks + device.section('/', -1)));
      reply = m.createReply(QVariant::fromValue(found));
    } else if (m.member() == "Get") {
      const QString property = m.arguments().value(1).toString();
      QVariant value;
      if (property == "HintSystem") value = name == "sda2";
      // The drive's path ends in the block's name: sdb1 leads to drives/sdb1. The later question
      // for Removable therefore finds the same device by its last section.
      if (property == "Drive") value = QVariant::fromValue(QDBusObjectPath(kDrives + name));
      if (property == "Removable") value = name == "sdb1" || name == "sdd1" || name == "sde1";
      if (property == "IdType") value = name == "sde1" ? "exfat" : "vfat";
      if (property == "IdLabel")
        value = name == "sdb1" ? "FIELD DAY" : name == "sde1" ? "CONTEST LOGS 2024" : "";
      // Properties.Get returns a variant by its D-Bus signature, hence the extra QDBusVariant
      // around the value.
      reply = m.createReply(QVariant::fromValue(QDBusVariant(value)));
    } else {
      // Builds a line such as "Format sdb1 vfat erase=zero label=FIELD DAY". The options are added
      // in this fixed order, so the tests can compare whole strings.
      QString call = m.member() + " " + name;
      if (m.member() == "Format") {
        call += " " + m.arguments().value(0).toString();
        const QVariantMap options = qdbus_cast<QVariantMap>(m.arguments().value(1));
        if (options.contains("erase")) call += " erase=" + options.value("erase").toString();
        if (options.contains("label")) call += " label=" + options.value("label").toString();
      }
      record(call);
      // Recorded before it fails, so a test sees that the format of sdd1 was tried and that no
      // Mount came after it.
      if (!(m.member() == "Format" && name == "sdd1")) reply = m.createReply(QVariantList{});
    }
    connection.send(reply);
    return true;
  }

  void record(const QString& call) {
    // The bus thread appends while the test's thread takes, so both lock the same mutex.
    QMutexLocker lock(&mutex_);
    calls_.append(call);
  }
  // Empties the list as it returns it, so each check sees only the calls made since the one
  // before.
  QStringList takeCalls() {
    QMutexLocker lock(&mutex_);
    return std::exchange(calls_, {});
  }

 private:
  QMutex mutex_;
  QStringList calls_;
};

// Gives each test its own bus daemon, with the fake on one connection and the formatter on another
// of its own. A test that needs the service calls offerService first; without that the bus runs
// with no UDisks2 on it.
class UDisksFormatterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QCoreApplication keeps a reference to argc and the pointer to argv, so they must live as
    // long as it does.
    static int argc = 1;
    static char name[] = "udisks_formatter_test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  }

  void SetUp() override {
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
      GTEST_SKIP() << "dbus-daemon is not installed";
    // With --nofork the daemon stays our child process, so TearDown can end it, and
    // --print-address=1 writes its address to the standard output read below.
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1",
                                  "--address=unix:tmpdir=" + QDir::tempPath()});
    ASSERT_TRUE(daemon_.waitForStarted());
    while (!daemon_.canReadLine()) ASSERT_TRUE(daemon_.waitForReadyRead(5000));
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    service_ = QDBusConnection::connectToBus(address_, "fake-udisks");
    ASSERT_TRUE(service_.isConnected());
    thread_.start();
  }

  void TearDown() override {
    // This and the disconnect come before the thread stops and the daemon is killed, so the fake
    // is off the bus by the time its thread ends.
    service_.unregisterObject("/org/freedesktop/UDisks2", QDBusConnection::UnregisterTree);
    QDBusConnection::disconnectFromBus("fake-udisks");
    thread_.quit();
    thread_.wait();
    daemon_.kill();
    daemon_.waitForFinished();
  }

  void offerService() {
    // SubPath lets this one object answer for the manager, the blocks and the drives, whose paths
    // all lie below it.
    ASSERT_TRUE(service_.registerVirtualObject("/org/freedesktop/UDisks2", &fake_,
                                               QDBusConnection::SubPath));
    ASSERT_TRUE(service_.registerService("org.freedesktop.UDisks2"));
    // The service answers from its own thread while the formatter blocks in this one.
    fake_.moveToThread(&thread_);
  }

  QProcess daemon_;
  QString address_;
  // QDBusConnection has no default constructor; this unconnected one holds the place until SetUp
  // assigns the real one.
  QDBusConnection service_{QString()};
  QThread thread_;
  FakeUDisks fake_;
};

// The refused devices expect an empty call list: the refusal has to come before the Unmount. sde1
// is formatted without its label, which is not a FAT one, and sdd1 has no label to keep.
TEST_F(UDisksFormatterTest, FormatsOnlyARemovableMediumAndSaysWhyNot) {
  offerService();
  auto formatter = makeUDisksFormatter(address_.toStdString());
  const struct {
    const char* device;
    bool quick;
    os::FormatResult result;
    QStringList calls;
  } cases[] = {
      {"/dev/sdb1",
       true,
       os::FormatResult::kDone,
       {"Unmount sdb1", "Format sdb1 vfat label=FIELD DAY", "Mount sdb1"}},
      {"/dev/sdb1",
       false,
       os::FormatResult::kDone,
       {"Unmount sdb1", "Format sdb1 vfat erase=zero label=FIELD DAY", "Mount sdb1"}},
      {"/dev/sde1",
       true,
       os::FormatResult::kDone,
       {"Unmount sde1", "Format sde1 vfat", "Mount sde1"}},
      {"/dev/sda2", true, os::FormatResult::kFixedDisk, {}},   // the system disk
      {"/dev/sdc1", false, os::FormatResult::kFixedDisk, {}},  // a fixed disk
      {"/dev/sdz9", true, os::FormatResult::kNoDevice, {}},
      {"/dev/sdd1", true, os::FormatResult::kFailed, {"Unmount sdd1", "Format sdd1 vfat"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatter->format(c.device, c.quick), c.result) << c.device;
    EXPECT_EQ(fake_.takeCalls(), c.calls) << c.device;
  }
}

TEST_F(UDisksFormatterTest, DriveAFormatsTheDeviceMountedAtItsFolder) {
  offerService();
  os::DriveMap map;
  map.set('A', "/media/floppy-a", true);
  os::DriveMapGuard drives(map);
  // One line in the form of Linux's mountinfo: the folder is the fifth field and the device
  // follows the file system type after the dash. It leads from drive A's folder to /dev/sdb1.
  os::MountTableGuard mounts("40 22 8:17 / /media/floppy-a rw - vfat /dev/sdb1 rw\n");
  os::MediumFormatterGuard service(makeUDisksFormatter(address_.toStdString()));
  EXPECT_EQ(os::formatDriveMedium('a', true), os::FormatResult::kDone);
  EXPECT_EQ(fake_.takeCalls(),
            (QStringList{"Unmount sdb1", "Format sdb1 vfat label=FIELD DAY", "Mount sdb1"}));
  // The map has no drive B, so the request ends before the service is asked to change anything.
  EXPECT_EQ(os::formatDriveMedium('b', true), os::FormatResult::kNoDevice);
  EXPECT_TRUE(fake_.takeCalls().isEmpty());
}

// The bus itself answers here that nobody owns the service's name, which must come out as
// kNoService and not as kNoDevice.
TEST_F(UDisksFormatterTest, NoServiceOnTheBus) {
  EXPECT_EQ(makeUDisksFormatter(address_.toStdString())->format("/dev/sdb1", true),
            os::FormatResult::kNoService);
  EXPECT_TRUE(fake_.takeCalls().isEmpty());
}

}  // namespace
}  // namespace gui::qt
