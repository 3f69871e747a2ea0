// The rotor buttons: the bearing of the beam display to the configured rotor interface.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/waits.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/qso_page_helpers.h"
#include "settings/settings.h"

namespace qso {

namespace {

using xbase::Symbol;
using xbase::Value;

constexpr std::uint32_t kRotorStepMs = 500;
constexpr char kStx = '\x02';
constexpr char kCr = '\r';

// The opposite direction, right-aligned in three places as the beam display shows bearings.
std::string longPath(const std::string& bearing) {
  const double v = numberOf(bearing);
  const long turned = std::lround(v <= 180 ? v + 180 : v - 180);
  char text[16];
  std::snprintf(text, sizeof text, "%3ld", turned);
  return text;
}

// The bearing as the serial controllers take it: exactly three digits.
std::string threeDigits(const std::string& bearing) {
  long v = std::lround(numberOf(bearing));
  v = std::clamp(v, 0L, 999L);
  char text[8];
  std::snprintf(text, sizeof text, "%03ld", v);
  return text;
}

void writePort(const Value& port, const std::string& bytes) {
  if (xbase::Object* p = port.isObject() ? port.asObject() : nullptr)
    xbase::sendIfPresent(*p, Symbol("WRITESTRING"), {Value(bytes)});
}

// Pokes through a client held here, so a RESETDDE from inside the poke cannot free it early.
// False once the client reported a failure.
bool poke(CALLINPUT& w, const Value& client, const char* topic, const char* item,
          const std::string& value) {
  if (!w.peers.lRotorLink || !client.isObject()) return false;
  xbase::sendIfPresent(*client.asObject(), Symbol("CHANGEDATA"),
                       {Value(topic), Value(item), Value(value)});
  return w.peers.lRotorLink;
}

}  // namespace

void CALLINPUT::QSO_ROTOR_SHORT_PB_CLICK() {
  gui::Window* back = oCurrentEditField;
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  const std::string shortPath =
      xbase::LTRIM(xbase::LEFT(QSO_STAT_BEAM_VAR ? QSO_STAT_BEAM_VAR->caption() : "", 3));
  std::string bearing = shortPath;
  if (!peers.lShortPath && d.DEF_ROTOR_IF != 2) bearing = longPath(bearing);

  switch (d.DEF_ROTOR_IF) {
    case 1: {
      Value client;
      if (!peers.lRotorLink && xbase::isClassName(Symbol("VELROTORCLIENT"))) {
        peers.lRotorLink = true;
        client = xbase::createInstance(Symbol("VELROTORCLIENT"),
                                       {Value::checked(*this), Value("ARSWIN")});
        // A failed connection has reset the link meanwhile.
        if (peers.lRotorLink) peers.oRotorClient = client;
      }
      if (peers.lRotorLink) {
        if (client.isNil()) client = peers.oRotorClient;
        if (poke(*this, client, "RCI", "AZIMUTH", "ST:"))
          poke(*this, client, "RCI", "AZIMUTH", "GA:" + bearing);
        if (client.isObject()) xbase::sendIfPresent(*client.asObject(), Symbol("DESTROY"));
        peers.oRotorClient = Value();
        peers.lRotorLink = false;
      }
      break;
    }
    case 2: {
      if (!xbase::isClassName(Symbol("VELROTORCLIENT"))) break;
      peers.oRotorClient = Value();
      peers.lRotorLink = true;
      Value client =
          xbase::createInstance(Symbol("VELROTORCLIENT"), {Value::checked(*this), Value("SARTEK")});
      if (!peers.lRotorLink) break;
      peers.oRotorClient = client;
      if (!poke(*this, client, "AIM", "TEST", "")) break;
      framework::waitMs(kRotorStepMs);
      poke(*this, client, "AIM", peers.lShortPath ? "SHORT" : "LONG", shortPath);
      break;
    }
    case 3:
      if (peers.lRotorLink && peers.oRotorServer.isObject()) {
        xbase::Object& server = *peers.oRotorServer.asObject();
        xbase::sendIfPresent(server, Symbol("SETGRAD"), {Value(xbase::STRTRAN(bearing, " ", ""))});
        xbase::sendIfPresent(server, Symbol("UPDATETOPIC"),
                             {Value("Winrotor_data"), Value("wrotor_az")});
      }
      break;
    case 4:
      if (d.DEF_BIGBOY_READY && !peers.oBigBoyPort.isNil()) {
        const std::string digits = threeDigits(bearing);
        writePort(peers.oBigBoyPort, std::string(1, kStx));
        writePort(peers.oBigBoyPort, digits.substr(0, 1));
        framework::waitMs(kRotorStepMs);
        writePort(peers.oBigBoyPort, digits.substr(1, 1));
        framework::waitMs(kRotorStepMs);
        writePort(peers.oBigBoyPort, digits.substr(2, 1));
        writePort(peers.oBigBoyPort, std::string(1, kCr));
      }
      break;
    case 5:
      if (d.DEF_PROSISTEL_READY && !peers.oProSisTelPort.isNil()) {
        const std::string stx(1, kStx), cr(1, kCr);
        writePort(peers.oProSisTelPort, stx + "S" + cr);
        writePort(peers.oProSisTelPort, stx + "AG977" + cr);
        framework::waitMs(kRotorStepMs);
        writePort(peers.oProSisTelPort, stx + "AG" + threeDigits(bearing) + cr);
      }
      break;
    default:
      break;
  }
  peers.lShortPath = true;
  if (back && back->alive()) back->setFocus();
}

void CALLINPUT::QSO_ROTOR_LONG_PB_CLICK() {
  peers.lShortPath = false;
  QSO_ROTOR_SHORT_PB_CLICK();
}

}  // namespace qso
