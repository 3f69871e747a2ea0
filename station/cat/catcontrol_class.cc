// CATCONTROL by name: the shell makes it with itself as owner; every operation of the slot list
// answers. The answer checks take the answer as a text (ASCII families; NIL for the one the
// last information read kept) or a list of byte values, so they can be tried on any answer.
#include <span>
#include <vector>

#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"
#include "station/cat/catcontrol.h"
#include "station/cat/icom_civ.h"
#include "station/cat/kenwood_ascii.h"
#include "station/cat/yaesu_ascii.h"
#include "station/cat/yaesu_byte.h"

namespace station::cat {

namespace {

using xbase::Value;

// A list of byte values, or the characters of a text.
std::vector<std::uint8_t> bytesOf(const Value& v) {
  std::vector<std::uint8_t> bytes;
  if (v.isString()) {
    // Goes through the unsigned type, so a character above 127 keeps its byte value where char is
    // signed: '\xFE' gives 254, not -2.
    for (char c : v.asString()) bytes.push_back(static_cast<std::uint8_t>(c));
  } else if (v.isArray()) {
    // An element that is no number becomes 0 instead of being left out, so the bytes after it keep
    // their positions for readers that go by index: {254, NIL, 3} gives 254, 0, 3.
    for (const Value& b : v.asArray().items())
      bytes.push_back(b.isNumber() ? static_cast<std::uint8_t>(b.asNumber()) : 0);
  }
  // NIL, or a value of another type, matched neither branch and leaves the list empty.
  return bytes;
}

// The manual window's form comes first and the entry window's second, unpadded;
// CatWindows::deliver is what pads the entry form to 16 characters. NIL when the answer held no
// frequency.
Value pairOf(const std::optional<QrgPair>& pair) {
  return pair ? Value(xbase::Array{Value(pair->manual), Value(pair->entry)}) : Value();
}

// An answer given by name, or the one the last information read kept.
std::string answerOf(const CATCONTROL& c, const Value& v) {
  // An empty text still counts as a given answer; only a value that is no text falls back to the
  // kept one. That one is set in handOn when an information request is done, so it is empty until
  // PUTIFTOKENWOOD or PUTIFTOYAESU has been answered.
  return v.isString() ? v.asString() : c.currentAnswer();
}

std::string modeTextOf(std::optional<CatMode> mode) {
  return mode ? modeText(*mode, settings::definitions()) : std::string();
}

// The first character of a text, or the character of a byte value.
char characterOf(const Value& v) {
  // front() on an empty string is undefined, hence the test before it.
  if (v.isString()) return v.asString().empty() ? '\0' : v.asString().front();
  // The number is taken as a character code, not as a digit: 50 gives '2', while 2 gives the
  // control character.
  return v.isNumber() ? static_cast<char>(v.asNumber()) : '\0';
}

}  // namespace

// The handlers below look up the settings at each call, not at registration, so a changed model or
// mode setting counts from the next call on.
void registerCatControlClass() {
  using C = CATCONTROL;
  auto def = xbase::defineClass<C>("CATCONTROL");
  def.inherits("DTAWINDOW")
      .factory([](gui::Window* owner) {
        auto controller = gui::create<C>(owner);
        // Called on the finished object, because its error box needs the window and dispatch()
        // takes shared_from_this(). The result is not passed on: after a failure the caller still
        // gets a controller, but one without a worker, so ask() answers false. The operator has
        // been told by then and DEF_COMRIG is off.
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
                // Built from the range, not from a C string, so zero bytes are kept: {0, 0, 1} is
                // written as three characters.
                c.CATWRITE(std::string(b.begin(), b.end()));
              })
      .method("GETMODEFROMXCVR", &C::GETMODEFROMXCVR)
      .method("GETQRGFROMXCVR", &C::GETQRGFROMXCVR)
      .method("AWAITREADINGS", &C::AWAITREADINGS)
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
                // Without a configured S-meter the text is empty, whatever the raw value.
                return smeterConfigured(d) ? GENSMETER(raw, mode, d) : std::string();
              })
      .method("XLT_MODE_ICOM",
              [](C&, std::string mode, std::string qrg) {
                // A mode that matches no row gives 0 here. PUTMODETOXCVR does not come this way:
                // it keeps the empty optional and sends nothing.
                return int(XLT_MODE_ICOM(mode, qrg, settings::definitions()).value_or(0));
              })
      .method("GETMODEICOM",
              [](C&, int code) {
                // Only the low eight bits of the number count: 259 is looked up as 3.
                const auto mode = civMode(static_cast<std::uint8_t>(code));
                return mode ? modeText(*mode, settings::definitions()) : std::string();
              })
      .method("GETQRGICOM",
              [](C&, Value frame) {
                return pairOf(GETQRGICOM(bytesOf(frame), settings::definitions()));
              })
      .method("GETSMETERICOM",
              [](C&, Value frame) {
                const std::vector<std::uint8_t> f = bytesOf(frame);
                // The value sits in the seventh and eighth bytes, so a frame needs at least eight;
                // a shorter one gives 0 and is not read past its end.
                return f.size() > 7 ? civSmeter(f[6], f[7]) : 0;
              })
      .method("CHECKICOM", [](C& c, Value frame, std::string mode) {
        // Trying a frame has the full effect of a reading: deliver() stores a mode it finds in
        // DEF_VMODE and updates the registered windows. The port is not touched, and the family
        // chosen for the link plays no part.
        c.deliver(CHECKICOM(bytesOf(frame), mode, settings::definitions()));
      });
  def.method("PUTIFTOKENWOOD", &C::PUTIFTOKENWOOD)
      .method("PUTIFTOYAESU", &C::PUTIFTOYAESU)
      .method("CHECKKENWOOD",
              [](C& c, Value answer, std::string mode) {
                c.deliver(CHECKKENWOOD(answerOf(c, answer), mode, settings::definitions()));
                // TRUE says only that the check ran, not that the answer held a reading.
                return true;
              })
      .method("CHECKYAESUNEW",
              [](C& c, Value answer, std::string mode) {
                c.deliver(CHECKYAESUNEW(answerOf(c, answer), mode, settings::definitions()));
                return true;
              })
      .method("CHECKYAESU",
              [](C& c, Value answer, std::string mode) {
                // Takes bytes and has no fallback to the kept answer: NIL is checked as an empty
                // list.
                c.deliver(CHECKYAESU(bytesOf(answer), mode, settings::definitions()));
                return true;
              })
      .method("GETMODEKENWOOD", [](C&, Value c) { return modeTextOf(kenwoodMode(characterOf(c))); })
      .method("GETMODEYAESU",
              [](C&, Value c) {
                // The model number decides how the character is read. ASCII models are asked
                // first, then the table of five-byte models; a number in neither gives an empty
                // text. For a five-byte model the value goes through char and back unchanged, so
                // 140 arrives as 140.
                const std::int32_t model = settings::definitions().DEF_ADDR;
                if (yaesuAsciiModel(model)) return modeTextOf(yaesuAsciiMode(characterOf(c)));
                const YaesuModel* m = yaesuModel(model);
                return m ? modeTextOf(yaesuByteMode(*m, static_cast<std::uint8_t>(characterOf(c))))
                         : std::string();
              })
      .method("GETQRGKENWOOD",
              [](C& c, Value answer) {
                return pairOf(GETQRGKENWOOD(answerOf(c, answer), settings::definitions()));
              })
      .method("GETQRGYAESUNEW",
              [](C& c, Value answer) {
                return pairOf(GETQRGYAESUNEW(answerOf(c, answer), settings::definitions()));
              })
      .method("GETSMETERKENWOOD",
              [](C& c, Value answer) {
                return GETSMETERKENWOOD(answerOf(c, answer), settings::definitions().DEF_ADDR);
              })
      .method("GETSMETERYAESU",
              [](C&, Value answer) {
                return GETSMETERYAESU(settings::definitions().DEF_ADDR, bytesOf(answer));
              })
      .method("XLT_MODE_KENWOOD",
              [](C&, std::string mode, std::string qrg) {
                // No character for a mode of no row: nothing is ever sent for it.
                const auto digit = XLT_MODE_KENWOOD(mode, qrg, settings::definitions());
                return digit ? std::string(1, *digit) : std::string();
              })
      .method("XLT_MODE_YAESU",
              [](C&, std::string mode, std::string qrg) {
                return int(XLT_MODE_YAESU(mode, qrg, settings::definitions()).value_or(0));
              })
      .method("ACKYAESU", [](C& c) { return c.sendBlock(kYaesuAck); })
      .method("CATONYAESU847", [](C& c) { return c.sendBlock(kYaesuCatOn); })
      .method("CATOFFYAESU847", [](C& c) { return c.sendBlock(kYaesuCatOff847); })
      .method("CATOFFYAESU767", [](C& c) { return c.sendBlock(kYaesuCatOff767); });
}

}  // namespace station::cat
