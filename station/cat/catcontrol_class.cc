// CATCONTROL by name: the shell makes it with itself as owner; every operation of the slot list
// answers, those of the families not spoken yet with TRUE and nothing sent. The Icom answer
// checks take the frame as a list of byte values, so they can be tried on any frame.
#include <span>
#include <vector>

#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"
#include "station/cat/catcontrol.h"
#include "station/cat/icom_civ.h"

namespace station::cat {

namespace {

using xbase::Value;

// A list of byte values, or the characters of a text.
std::vector<std::uint8_t> bytesOf(const Value& v) {
  std::vector<std::uint8_t> bytes;
  if (v.isString()) {
    for (char c : v.asString()) bytes.push_back(static_cast<std::uint8_t>(c));
  } else if (v.isArray()) {
    for (const Value& b : v.asArray().items())
      bytes.push_back(b.isNumber() ? static_cast<std::uint8_t>(b.asNumber()) : 0);
  }
  return bytes;
}

Value pairOf(const QrgPair& pair) {
  return Value(xbase::Array{Value(pair.manual), Value(pair.entry)});
}

}  // namespace

void registerCatControlClass() {
  using C = CATCONTROL;
  auto answersTrue = [](C&) { return true; };
  auto def = xbase::defineClass<C>("CATCONTROL");
  def.inherits("DTAWINDOW")
      .factory([](gui::Window* owner) {
        auto controller = gui::create<C>(owner);
        controller->start();
        return controller.get();
      })
      .method("STARTTIMER", &C::STARTTIMER)
      .method("STOPTIMER", &C::STOPTIMER)
      .method("PUTINTERVAL", &C::PUTINTERVAL)
      .method("BEENDEN", &C::BEENDEN)
      .method("QUERYCLOSE", [](C& c) { return c.queryClose(); })
      .method("CATWRITE",
              [](C& c, Value bytes) {
                const std::vector<std::uint8_t> b = bytesOf(bytes);
                c.CATWRITE(std::string(b.begin(), b.end()));
              })
      .method("GETMODEFROMXCVR", &C::GETMODEFROMXCVR)
      .method("GETQRGFROMXCVR", &C::GETQRGFROMXCVR)
      .method("GETSMETERFROMXCVR", [](C& c, std::string mode) { return c.GETSMETERFROMXCVR(mode); })
      .method("PUTQRGTOXCVR", [](C& c, std::string qrg) { return c.PUTQRGTOXCVR(qrg); })
      .method("PUTMODETOXCVR",
              [](C& c, std::string mode, std::string qrg) { return c.PUTMODETOXCVR(mode, qrg); })
      .method("SWITCHKENWOODAUTOINFO", &C::SWITCHKENWOODAUTOINFO)
      .method("SETDTRFLOW", &C::SETDTRFLOW)
      .method("SETRTSFLOW", &C::SETRTSFLOW)
      .method("PUTCALLINPUTOBJECT", &C::PUTCALLINPUTOBJECT)
      .method("REMOVECALLINPUTOBJECT", &C::REMOVECALLINPUTOBJECT)
      .method("PUTTRANSCEIVEROBJECT", &C::PUTTRANSCEIVEROBJECT)
      .method("REMOVETRANSCEIVEROBJECT", &C::REMOVETRANSCEIVEROBJECT)
      .method("WRITETRACE", [](C& c, std::string text) { return c.WRITETRACE(text); })
      .method("GENSMETER",
              [](C&, int raw, std::string mode) {
                const auto& d = settings::definitions();
                return smeterConfigured(d) ? GENSMETER(raw, mode, d) : std::string();
              })
      .method("XLT_MODE_ICOM",
              [](C&, std::string mode, std::string qrg) {
                return int(XLT_MODE_ICOM(mode, qrg, settings::definitions()).value_or(0));
              })
      .method("GETMODEICOM",
              [](C&, int code) {
                const auto mode = civMode(static_cast<std::uint8_t>(code));
                return mode ? modeText(*mode, settings::definitions()) : std::string();
              })
      .method("GETQRGICOM",
              [](C&, Value frame) {
                const auto pair = GETQRGICOM(bytesOf(frame), settings::definitions());
                return pair ? pairOf(*pair) : Value();
              })
      .method("GETSMETERICOM",
              [](C&, Value frame) {
                const std::vector<std::uint8_t> f = bytesOf(frame);
                return f.size() > 7 ? civSmeter(f[6], f[7]) : 0;
              })
      .method("CHECKICOM", [](C& c, Value frame, std::string mode) {
        c.deliver(CHECKICOM(bytesOf(frame), mode, settings::definitions()));
      });
  // Families not spoken yet.
  for (const char* name :
       {"ACKYAESU", "CATOFFYAESU767", "CATOFFYAESU847", "CATONYAESU847", "CHECKKENWOOD",
        "CHECKYAESU", "GETSMETERYAESU", "GETSMETERKENWOOD", "GETMODEKENWOOD", "GETMODEYAESU",
        "GETQRGKENWOOD", "PUTIFTOKENWOOD", "XLT_MODE_KENWOOD", "XLT_MODE_YAESU", "CHECKYAESUNEW",
        "GETQRGYAESUNEW", "PUTIFTOYAESU"})
    def.method(name, answersTrue);
}

}  // namespace station::cat
