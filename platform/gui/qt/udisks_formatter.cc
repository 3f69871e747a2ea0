/*
 * Formats a removable medium as FAT by asking the UDisks2 service over D-Bus, so the program
 * itself never opens the device. A request turns a device path into the service's block object,
 * checks that its drive is removable, then unmounts, formats and mounts it again. The checks come
 * before the first call that changes anything, so a refused device stays mounted and untouched.
 * Calls block the calling thread until the reply or a timeout, and errors come back as a
 * FormatResult.
 */
#include "platform/gui/qt/udisks_formatter.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QVariantMap>

namespace gui::qt {
namespace {

constexpr const char* kService = "org.freedesktop.UDisks2";
constexpr const char* kBlock = "org.freedesktop.UDisks2.Block";
constexpr const char* kFilesystem = "org.freedesktop.UDisks2.Filesystem";
// A full format of a large medium takes long; the service works on while we wait.
constexpr int kFormatTimeoutMs = 2 * 60 * 60 * 1000;

class UDisksFormatter : public os::MediumFormatter {
 public:
  explicit UDisksFormatter(std::string busAddress) : busAddress_(std::move(busAddress)) {}

  os::FormatResult format(const std::string& device, bool quick) override {
    QDBusConnection bus = connection();
    if (!bus.isConnected()) return os::FormatResult::kNoService;
    QDBusMessage resolved = call(
        bus, "/org/freedesktop/UDisks2/Manager", "org.freedesktop.UDisks2.Manager", "ResolveDevice",
        {QVariantMap{{"path", QString::fromStdString(device)}}, QVariantMap{}});
    if (resolved.type() != QDBusMessage::ReplyMessage) {
      const QString error = resolved.errorName();
      // The error name tells a missing service from a refused device.
      // "org.freedesktop.DBus.Error.ServiceUnknown" gives kNoService, while the service's own
      // "org.freedesktop.UDisks2.Error.Failed" gives kNoDevice.
      return error.endsWith("ServiceUnknown") || error.endsWith("NoReply") ||
                     error.endsWith("UnknownObject") || error.endsWith("UnknownMethod")
                 ? os::FormatResult::kNoService
                 : os::FormatResult::kNoDevice;
    }
    const auto objects = qdbus_cast<QList<QDBusObjectPath>>(resolved.arguments().value(0));
    // Anything but exactly one match is refused, as there would be no telling which block object
    // to format.
    if (objects.size() != 1) return os::FormatResult::kNoDevice;
    const QString block = objects.front().path();

    if (property(bus, block, kBlock, "HintSystem").toBool()) return os::FormatResult::kFixedDisk;
    // UDisks2 gives "/" for a block device without a drive. A Drive or Removable that can't be
    // read turns into an empty path or false, so it ends as kFixedDisk too.
    const QString drive = property(bus, block, kBlock, "Drive").value<QDBusObjectPath>().path();
    if (drive.isEmpty() || drive == "/" ||
        !property(bus, drive, "org.freedesktop.UDisks2.Drive", "Removable").toBool())
      return os::FormatResult::kFixedDisk;

    // The system mounts a medium at a folder named by its label; a FAT label kept through the
    // format keeps the drive's folder, so the backup that follows finds its medium again.
    const QString label = property(bus, block, kBlock, "IdLabel").toString();
    // Labels of other file systems are dropped because FAT holds only 11 characters: "CONTEST LOGS
    // 2024" on an exFAT stick has 17.
    const bool keepLabel =
        !label.isEmpty() && property(bus, block, kBlock, "IdType").toString() == "vfat";

    // The service formats no mounted filesystem.
    if (call(bus, block, kFilesystem, "Unmount", {QVariantMap{}}).type() ==
        QDBusMessage::ErrorMessage)
      return os::FormatResult::kFailed;
    QVariantMap options;
    // Without this option the service writes only the new file system; with it the whole device is
    // overwritten with zeros first, which is why the long timeout is needed.
    if (!quick) options.insert("erase", QString("zero"));
    if (keepLabel) options.insert("label", label);
    if (call(bus, block, kBlock, "Format", {QString("vfat"), options}, kFormatTimeoutMs).type() ==
        QDBusMessage::ErrorMessage)
      return os::FormatResult::kFailed;
    // The reply is not looked at: kDone speaks of the format alone.
    call(bus, block, kFilesystem, "Mount", {QVariantMap{}});
    return os::FormatResult::kDone;
  }

 private:
  // Qt returns the existing connection when the name is already in use, so repeated formats on one
  // address share a connection.
  QDBusConnection connection() const {
    if (busAddress_.empty()) return QDBusConnection::systemBus();
    return QDBusConnection::connectToBus(QString::fromStdString(busAddress_),
                                         "velmar-udisks-" + QString::fromStdString(busAddress_));
  }

  // A timeout of -1 means the D-Bus library's default, enough for all calls but Format.
  static QDBusMessage call(QDBusConnection& bus, const QString& path, const char* interface,
                           const char* method, const QList<QVariant>& arguments,
                           int timeoutMs = -1) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, timeoutMs);
  }

  // Gives an invalid QVariant when the call fails, which callers read as false or an empty string.
  static QVariant property(QDBusConnection& bus, const QString& path, const char* interface,
                           const char* name) {
    QDBusMessage reply = call(bus, path, "org.freedesktop.DBus.Properties", "Get",
                              {QString(interface), QString(name)});
    if (reply.type() != QDBusMessage::ReplyMessage) return {};
    return qdbus_cast<QDBusVariant>(reply.arguments().value(0)).variant();
  }

  std::string busAddress_;
};

}  // namespace

std::shared_ptr<os::MediumFormatter> makeUDisksFormatter(std::string busAddress) {
  return std::make_shared<UDisksFormatter>(std::move(busAddress));
}

}  // namespace gui::qt
