// Stand-ins for the windows a CAT link delivers to, writing down every call by name in one log
// ("<CLASS> <operation> <arguments>"): a QSO entry window with a first tab page that counts
// CALC_PWR, and a manual transceiver window that reads the mode code as the real one does.
// Test code only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/windows/dtawindow.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/value.h"
#include "settings/settings.h"

namespace station::testing {

inline std::vector<std::string>& deliveries() {
  static std::vector<std::string> log;
  return log;
}

inline std::string describe(const xbase::Value& v) {
  if (v.isString()) return "\"" + v.asString() + "\"";
  if (v.isLogic()) return v.asLogic() ? ".T." : ".F.";
  if (v.isNumber()) return std::to_string(static_cast<long long>(v.asNumber()));
  return "NIL";
}

class RecordingPage : public xbase::Object {
 public:
  xbase::Symbol className() const override {
    static const xbase::Symbol name("CATTESTPAGE");
    return name;
  }
};

class RecordingWindow : public framework::DTAWINDOW {
 public:
  RecordingWindow(gui::Window* owner, xbase::Symbol name) : DTAWINDOW(owner), name_(name) {
    setCaption(std::string(name.name()));
  }
  xbase::Symbol className() const override { return name_; }
  void record(std::string_view operation, std::span<const xbase::Value> args) {
    std::string line = std::string(name_.name()) + " " + std::string(operation);
    for (const xbase::Value& a : args) line += " " + describe(a);
    deliveries().push_back(line);
  }
  xbase::Array pages{xbase::Value(std::make_shared<RecordingPage>())};

 private:
  xbase::Symbol name_;
};

// Registers `name` as a recording window made by name with its owner.
inline void registerRecordingWindow(std::string_view name) {
  using W = RecordingWindow;
  const xbase::Symbol cls(name);
  auto recorder = [](std::string_view operation) {
    return [operation](W& w, std::span<const xbase::Value> args) { w.record(operation, args); };
  };
  xbase::defineClass<W>(name)
      .inherits("DTAWINDOW")
      .factory([cls](gui::Window* owner) { return gui::create<W>(owner, cls).get(); })
      .method("PUTQRGVALUE", recorder("PUTQRGVALUE"))
      .method("PUTSMETERVALUE", recorder("PUTSMETERVALUE"))
      .method("FOCUS2QRGSLE", recorder("FOCUS2QRGSLE"))
      // The manual transceiver window shows the mode from the code; the entry window the text.
      .method("PUTMODEVALUE",
              [](W& w, std::span<const xbase::Value> args) {
                if (args.empty()) {
                  const int code = settings::definitions().DEF_VMODE;
                  w.record("PUTMODEVALUE", std::vector<xbase::Value>{xbase::Value(code)});
                } else {
                  w.record("PUTMODEVALUE", args);
                }
              })
      .access("GETTABPAGES", [](W& w) { return w.pages; })
      .access("GETCUREDITFIELD",
              [](W& w) {
                w.record("GETCUREDITFIELD", {});
                return xbase::Value("field");
              })
      .method("SELTABCI", recorder("SELTABCI"));
}

inline void registerRecordingPage() {
  xbase::defineClass<RecordingPage>("CATTESTPAGE").method("CALC_PWR", [](RecordingPage&) {
    deliveries().push_back("page CALC_PWR");
  });
}

}  // namespace station::testing
