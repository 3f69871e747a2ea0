#include "import/velmaradif.h"

#include "data/log_location.h"
#include "platform/os/folders.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/error.h"
#include "radio/modes.h"

namespace qsoimport {

VELMARADIF::VELMARADIF(const xbase::Value& server) : server_(server) {
  auto* source = server.objectAs<table::DbServer>();
  if (!source) {
    xbase::Error error;
    error.kind = xbase::ErrorKind::kTypeError;
    error.operation = "INIT";
    error.className = className();
    error.args = {server};
    error.argNumber = 1;
    xbase::raiseError(error);
  }
  entities_ = AdifEntities::fromReferenceTables(os::programFolder());
  writer_ = std::make_unique<AdifRecordWriter>(source->area(), entities_, radio::velModes());
  AdifFlags flags{};
  for (int i = 0; i < 36; ++i) flags[i] = true;
  writer_->setFlags(flags);
}

xbase::Symbol VELMARADIF::className() const {
  static const xbase::Symbol name("VELMARADIF");
  return name;
}

std::string VELMARADIF::GENERATEHDR() const {
  return adifLogHeader(data::GCLOGNAME());
}

std::string VELMARADIF::GENERATEHDRAWARD(const std::string& award) const {
  return adifAwardHeader(award, data::GCLOGNAME());
}

std::string VELMARADIF::CALCADIFBAND() const {
  return writer_ ? writer_->bandTag() : std::string();
}

std::string VELMARADIF::SETADIFDXCC() const {
  return writer_ ? writer_->dxccTag() : std::string();
}

std::string VELMARADIF::CREATEADIFRECORD() const {
  return writer_ ? writer_->record() : std::string();
}

void VELMARADIF::SETFIELDARRAY(const xbase::Array& values) {
  AdifFlags flags{};
  for (std::size_t i = 0; i < flags.size() && i < values.size(); ++i) {
    const xbase::Value& v = values.at(i + 1);
    flags[i] = v.isLogic() && v.asLogic();
  }
  if (writer_) writer_->setFlags(flags);
}

void VELMARADIF::REMOVEVAR() {
  writer_.reset();
  server_ = xbase::Value();
}

void defineAdifWriterClass() {
  xbase::defineClass<VELMARADIF>("VELMARADIF")
      .factory([](xbase::Value server) { return std::make_shared<VELMARADIF>(server); })
      .method("GENERATEHDR", &VELMARADIF::GENERATEHDR)
      .method("GENERATEHDRAWARD",
              [](VELMARADIF& w, std::string award) { return w.GENERATEHDRAWARD(award); })
      .method("CALCADIFBAND", &VELMARADIF::CALCADIFBAND)
      .method("SETADIFDXCC", &VELMARADIF::SETADIFDXCC)
      .method("CREATEADIFRECORD", &VELMARADIF::CREATEADIFRECORD)
      .method("SETFIELDARRAY", [](VELMARADIF& w, xbase::Array flags) { w.SETFIELDARRAY(flags); })
      .method("REMOVEVAR", &VELMARADIF::REMOVEVAR);
}

}  // namespace qsoimport
