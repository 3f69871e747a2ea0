// VELMARADIF: the ADIF writer as the system's own class, reachable by name, over a table
// server with the log record's fields (adif_writer.h holds the typed writer it wraps). The
// entity table is built once at construction from the reference tables of the program folder.
// GUI thread only.
#pragma once

#include <memory>
#include <string>

#include "exchange/adif_writer.h"
#include "platform/xbase/value.h"

namespace table {
class DbServer;
}

namespace qsoimport {

class VELMARADIF : public xbase::Object {
 public:
  // INIT: `server` must be a table server (else a type error is raised); the selection starts
  // with the first 36 tags on.
  explicit VELMARADIF(const xbase::Value& server);
  xbase::Symbol className() const override;

  std::string GENERATEHDR() const;
  std::string GENERATEHDRAWARD(const std::string& award) const;
  std::string CALCADIFBAND() const;
  std::string SETADIFDXCC() const;
  std::string CREATEADIFRECORD() const;
  // REQUIRES: `flags` holds 55 logical values; a missing or non-logical one counts as off.
  void SETFIELDARRAY(const xbase::Array& flags);
  // Releases the record source; the instance is not used again.
  void REMOVEVAR();

 private:
  xbase::Value server_;  // keeps the caller's server reachable until REMOVEVAR
  AdifEntities entities_;
  std::unique_ptr<AdifRecordWriter> writer_;
};

void defineAdifWriterClass();

}  // namespace qsoimport
