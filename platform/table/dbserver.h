// The table server (DBSERVER): one table open in a work area of its own, configured by a static
// field table, bound to the windows and grids that show it.
//
// A table of the system is a ServerDefinition (its field table, file name, label and opening
// defaults) given to this class, plus a small subclass whose constructor sets folder, file and
// order and then calls init(). init() never raises for a failed open: the server then exists with
// used() false, no field description bound and no index opened, and every operation on it is a
// no-op that returns its failure value (false, 0, "", NIL; eof() and bof() true).
//
// Movements and changes notify the registered clients (notifications.h): skip, goto, seek and an
// assigned record number 3, go top 4, go bottom 5, append 7; zap, pack, reindex and every change
// of index, order, scope or filter 10; replace and sort end with the completion notice 2 on the
// record they started from. Nothing is sent while the server is closed or notification is
// suspended.
//
// Run-time errors of the work area (a refused automatic lock, a write to a read-only table, pack
// or zap on a shared open, an I/O error) are raised as the work area raises them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/create.h"
#include "platform/table/fieldspec.h"
#include "platform/table/notifications.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"
#include "platform/xbase/value.h"

namespace table {

// One field of a field table, in record order.
struct FieldRow {
  std::string_view name;  // as in the file header, upper case, at most 10 characters
  char type = 'C';        // C N D L M
  int width = 0;          // of the description; the file's own width is what reads and writes use
  int decimals = 0;
  std::string_view picture = {};      // empty: none
  std::string_view caption = {};      // empty: the caption rule (captionOf)
  std::string_view symbol = {};       // the name the system uses when it differs from `name`
  std::string_view helpContext = {};  // empty: "<definition label>_<symbol>"
};

// An order definition of INDEXLIST: documentation only, never built by the server.
struct OrderRow {
  std::string_view name;
  bool unique = false;
  bool descending = false;
  std::string_view key;
  std::string_view condition = {};
};

// An index file of INDEXLIST, opened after the table when it exists.
struct IndexRow {
  std::string_view file;
  std::string_view folder = {};  // design-time folder, used only at the design-time place
  std::span<const OrderRow> orders = {};
};

// The generated part of a table's server class. REQUIRES: the viewed arrays outlive every server
// made from it (static tables).
struct ServerDefinition {
  std::string_view className;    // "LOGFILE_VO": the class registered by defineServerClass
  std::string_view label;        // "Logfile_vo": caption and help-context base
  std::string_view fileName;     // CNAME default
  std::string_view folder = {};  // CDBFPATH default (design-time place)
  std::string_view driver = "DBFCDX";
  bool readOnly = false;
  std::optional<bool> shared =
      std::nullopt;  // unset: the opposite of the exclusive default at open
  int order = 0;     // NORDER
  std::span<const FieldRow> fields = {};
  std::span<const IndexRow> indexes = {};
};

// The definition's fields as a structure for createTable (the descriptions' widths).
std::vector<FieldSpec> structureOf(const ServerDefinition& definition);

enum class Driver { kCdx, kNtx, kMdx, kDbf };
// The driver an XDRIVER value names: a name or a list of names, in any letter case; the first
// known one of a list. nullopt when no name is known.
std::optional<Driver> driverOf(const xbase::Value& names);

// Path completion of the constructor's file argument against the default folder and name.
struct CompletedPath {
  std::string folder;        // drive and folder with a trailing "\"
  std::string name;          // base name and extension
  bool designPlace = false;  // the completed path equals default folder + default name
};
// Splits `file` the Windows way: an empty drive becomes the current drive, an empty folder the
// working folder, an empty base name `defaultName` (whose extension serves when `file` has
// none). A network name ("\\server\share\...") keeps its folder part alone.
CompletedPath completePath(std::string_view file, std::string_view defaultFolder,
                           std::string_view defaultName);

// ORDERINFO kinds.
inline constexpr int DBOI_CONDITION = 1;
inline constexpr int DBOI_EXPRESSION = 2;
inline constexpr int DBOI_NAME = 5;
inline constexpr int DBOI_NUMBER = 6;
inline constexpr int DBOI_BAGNAME = 7;
inline constexpr int DBOI_BAGEXT = 8;
inline constexpr int DBOI_ORDERCOUNT = 9;
inline constexpr int DBOI_ISCOND = 11;
inline constexpr int DBOI_ISDESC = 12;
inline constexpr int DBOI_UNIQUE = 13;
inline constexpr int DBOI_FULLPATH = 20;
inline constexpr int DBOI_KEYTYPE = 24;
inline constexpr int DBOI_KEYSIZE = 25;
inline constexpr int DBOI_KEYCOUNT = 26;
inline constexpr int DBOI_SCOPETOP = 39;
inline constexpr int DBOI_SCOPEBOTTOM = 40;
// FIELDINFO kinds.
inline constexpr int DBS_NAME = 1;
inline constexpr int DBS_TYPE = 2;
inline constexpr int DBS_LEN = 3;
inline constexpr int DBS_DEC = 4;

class DbServer : public xbase::Object {
 public:
  // A plain DBSERVER: no field table, label DBSERVER, driver DBFCDX.
  DbServer();
  explicit DbServer(const ServerDefinition& definition);
  ~DbServer() override;  // closes
  DbServer(const DbServer&) = delete;
  DbServer& operator=(const DbServer&) = delete;

  // The constructor's steps, with the language's four optional arguments:
  // 1. a logical `share` becomes sharedMode(); else, when that is unset, the opposite of the
  //    exclusive default; 2. a logical `readOnly` becomes readOnlyMode(), a text or list `driver`
  //    driver(); 3. preInit(); 4. a text `file` is completed (completePath) and sets folder() and
  //    fileName(); 5. the table folder() + fileName() is opened; 6. the label is set; 7. on
  //    success: every field row is bound by name (its symbol registered as a field alias when it
  //    differs), with the DBFMDX driver on a read-only table the production MDX is attached
  //    (mdx_file.h), every INDEXLIST file that exists is attached, order() is selected when above 0
  //    and the server goes top; 8. postInit(). Raises nothing for a failed open: status() tells.
  void init(const xbase::Value& file = {}, const xbase::Value& share = {},
            const xbase::Value& readOnly = {}, const xbase::Value& driver = {});
  virtual void preInit() {}
  virtual void postInit() {}

  xbase::Symbol className() const override { return className_; }

  // The instance variables the system sets before init(): CDBFPATH, CNAME, XDRIVER,
  // LREADONLYMODE, LSHAREDMODE (NIL while unset), NORDER.
  const std::string& folder() const { return folder_; }
  void setFolder(std::string folder) { folder_ = std::move(folder); }
  const std::string& fileName() const { return fileName_; }
  void setFileName(std::string name) { fileName_ = std::move(name); }
  const xbase::Value& driver() const { return driver_; }
  void setDriver(xbase::Value driver) { driver_ = std::move(driver); }
  bool readOnlyMode() const { return readOnlyMode_; }
  void setReadOnlyMode(bool on) { readOnlyMode_ = on; }
  const xbase::Value& sharedMode() const { return sharedMode_; }
  void setSharedMode(xbase::Value shared) { sharedMode_ = std::move(shared); }
  int order() const { return order_; }
  void setOrderNumber(int order) { order_ = order; }

  // The field table. FIELDDESC: {symbol, stored name, field specification} per row, a new array
  // with new specification objects on every call. INDEXLIST: {file, folder, {{name, unique,
  // descending, key, condition}, ...}} per index file. FIELDSPECS: {symbol, specification} of the
  // rows bound to a field; empty while closed.
  const ServerDefinition* definition() const { return definition_; }
  xbase::Array fieldDesc() const;
  xbase::Array indexList() const;
  xbase::Array fieldSpecs() const;
  const Label& label() const { return label_; }
  // Field row `row` (0-based) of the definition through its binding: NIL / nothing while closed.
  xbase::Value rowGet(std::size_t row) const;
  xbase::Value rowPut(std::size_t row, const xbase::Value& value);

  bool used() const { return area_.used(); }
  // The last failure of open, order and index requests; null after a success.
  const xbase::Error* status() const { return status_ ? &*status_ : nullptr; }
  // The work area (closed while !used()); moving it directly notifies nobody.
  WorkArea& area() { return area_; }
  // The table's full path, Windows form ("C:\LOGS\VELMARW.DBF"); "" while closed.
  std::string fullPath() const;
  std::string alias() const { return area_.alias(); }

  // Navigation.
  bool goTop();
  bool goBottom();
  bool skip(std::int64_t n = 1);
  bool skipTo(const WorkArea::RecnoTest& wanted);  // WorkArea::skipTo, notified as skip
  bool goTo(std::uint32_t recno);
  std::uint32_t recNo() const { return area_.recNo(); }
  bool eof() const { return !used() || area_.eof(); }
  bool bof() const { return !used() || area_.bof(); }
  bool found() const { return used() && area_.found(); }
  std::uint32_t lastRec();
  bool seek(const xbase::Value& key, std::optional<bool> soft = std::nullopt, bool last = false);

  // Fields by position (a number) or by name (text or symbol, field aliases included).
  int fcount() const { return area_.fcount(); }
  std::string fieldName(int pos) const { return area_.fieldName(pos); }
  int fieldPos(std::string_view name) const { return used() ? area_.fieldPos(name) : 0; }
  // DBS_NAME, DBS_TYPE, DBS_LEN, DBS_DEC of the file's field; NIL for an unknown field or kind.
  xbase::Value fieldInfo(int kind, const xbase::Value& field) const;
  xbase::Array dbStruct() const;
  xbase::Value fieldGet(const xbase::Value& field) const;
  xbase::Value fieldPut(const xbase::Value& field, const xbase::Value& value);

  // Records and locks.
  bool append();
  bool deleteRecord();
  bool recall();
  bool deleted() const { return used() && area_.deleted(); }
  bool rlock(std::uint32_t recno = 0);
  bool flock();
  bool unlock(std::uint32_t recno = 0);  // 0: every lock
  bool commit();
  bool zap();
  bool pack();
  bool refresh();  // reads the current record again
  bool close();

  // Orders. An order is a number (0: natural order) or a tag name, optionally within the bag
  // `bag`; NIL is the controlling order.
  bool setIndex(std::string_view file);
  bool clearIndex();
  bool setOrder(const xbase::Value& order, std::string_view bag = {});
  xbase::Value orderInfo(int kind, std::string_view bag = {}, const xbase::Value& order = {});
  // Keys of the controlling order within its scope, or of another order without scope.
  std::uint64_t orderKeyCount(const xbase::Value& order = {}, std::string_view bag = {});
  // Sets the top (0) or bottom (1) scope to `value` (NIL: open); returns the former value.
  xbase::Value orderScope(int which, const xbase::Value& value);
  bool setScope(const xbase::Value& top, const xbase::Value& bottom);
  bool clearScope();
  // A code block (with `text` kept as its description) or an expression text.
  bool setFilter(const xbase::Value& filter, std::string_view text = {});
  bool clearFilter();
  // This server shows (true) or hides (false) records marked as deleted whatever the
  // process-wide setting; nullopt follows it again.
  void setDeletedShown(std::optional<bool> shown) { area_.setDeletedShown(shown); }
  // Positions `child` after every move by `key`: a field name (text or symbol) or expression
  // text of this table. Closing or destroying either server ends the relation. The child's
  // clients get the record-change code whenever this server's moves reposition it.
  bool setRelation(DbServer& child, const xbase::Value& key);
  bool clearRelation();
  bool reindex();

  // REPLACE field WITH value (a code block is evaluated per record) FOR condition (code block,
  // NIL: every record); false while closed.
  bool replace(const xbase::Value& with, const xbase::Value& field, const xbase::Value& condition);
  // SORT TO file ON keys (an array of names, or names separated by commas) FOR condition.
  bool sort(std::string_view file, const xbase::Value& keys, const xbase::Value& condition = {});

  // Clients and notifications.
  Notifier& clients() { return clients_; }
  int registerClient(xbase::Object& client) { return clients_.add(client); }
  bool unregisterClient(xbase::Object& client) { return clients_.remove(client); }
  // Sends `code` to every client (nothing while suspended) and returns TRUE.
  virtual xbase::Value notify(int code, const xbase::Value& description = {});
  void suspendNotification() { clients_.suspend(); }
  void resetNotification() { clients_.resume(); }

 private:
  void setStatus(xbase::Error error);
  void bindFields();
  void openIndexList(bool designPlace);
  int resolveOrder(const xbase::Value& order, std::string_view bag);
  void orderChanged();
  void moved(int code);  // notifies this server's clients and the related children's
  // Runs `action` on the open area, then moved(code); false while closed.
  template <typename F>
  bool move(F action, int code);
  void finishScan(std::uint32_t recno, bool wasEof);

  const ServerDefinition* definition_ = nullptr;  // null for a plain DBSERVER
  xbase::Symbol className_;
  Label label_;
  std::string folder_;    // CDBFPATH
  std::string fileName_;  // CNAME
  xbase::Value driver_;   // XDRIVER
  bool readOnlyMode_ = false;
  xbase::Value sharedMode_;  // NIL or logical
  int order_ = 0;            // NORDER
  WorkArea area_;
  std::vector<int> bound_;  // field position per definition row while open; 0: not bound
  std::optional<xbase::Error> status_;
  xbase::Value scopeTop_, scopeBottom_;  // as given, for ORDERSCOPE
  Notifier clients_;
  std::vector<xbase::ObjectRef> children_;  // checked references to related child servers
};

// What a program adds to every table server: a function taking the server and the arguments of
// the call by name ("__CREATEINDEX" and friends).
using ServerMethod = std::function<xbase::Value(DbServer& server, std::span<const xbase::Value>)>;
// Adds (or replaces) a method of DBSERVER; every server class inherits it.
void addServerMethod(std::string_view name, ServerMethod method);

// Registers FIELDSPEC and DBSERVER (with the methods added so far). DBSERVER is created by name
// with (file, share, read-only, driver) and offers the operations above under their language
// names: USED, STATUS, the instance variables, FIELDDESC, INDEXLIST, FIELDSPECS, GOTOP, GOBOTTOM,
// SKIP, GOTO, RECNO (read/assign), EOF, BOF, FOUND, LASTREC, RECCOUNT, SEEK, FCOUNT, FIELDNAME,
// FIELDPOS, FIELDINFO, DBSTRUCT, FIELDGET, FIELDPUT, APPEND, DELETE, RECALL, DELETED, RLOCK,
// LOCK, FLOCK, UNLOCK, COMMIT, ZAP, PACK, REFRESH, CLOSE, SETINDEX, CLEARINDEX, SETORDER,
// ORDERINFO, ORDERKEYCOUNT, ORDERSCOPE, SETSCOPE, CLEARSCOPE, SETFILTER, CLEARFILTER,
// SETRELATION, CLEARRELATION, REINDEX, REPLACE, SORT, NOTIFY, SUSPENDNOTIFICATION,
// RESETNOTIFICATION, REGISTERCLIENT, UNREGISTERCLIENT, ALIAS, FULLPATH, PREINIT, POSTINIT.
void registerServerClasses();

// Registers definition.className as a subclass of DBSERVER with a read and a write accessor per
// field row, named by the row's symbol; created by name it makes a DbServer on `definition` and
// runs init() with the arguments.
void defineServerClass(const ServerDefinition& definition);

}  // namespace table
