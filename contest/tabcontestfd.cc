/*
 * Offers the field-day lists that suit the chosen band and writes the one chosen. buttonClick
 * keeps the band and function groups in step, so Start can take both values as they stand. Start
 * opens the log, lends it to one PRT method through log_ and takes it back afterwards. Each PRT
 * method fetches its records before it asks the window for a file, so a list that cannot be made
 * leaves an existing file alone.
 */
#include "contest/tabcontestfd.h"

#include <cstdio>

#include "contest/contest_log.h"
#include "contest/contest_services.h"
#include "contest/fd_texts.h"
#include "platform/gui/buttons.h"
#include "platform/os/folders.h"

namespace contest {

namespace {

// These two buttons carry the function values 1 and 2, those of kAllBands 3 to 5; buttonClick
// relies on the border at 2.
constexpr const char* kSingleBand[] = {"FDLOGXXLISTRB", "FDCALLLISTRB"};
constexpr const char* kAllBands[] = {"FDEVALLISTRB", "FDDXCCLISTRB", "FDLOGCQLISTRB"};

// The program folder's file contest/<prefix><band in three digits>.txt.
std::string bandFile(const char* prefix, int band) {
  char digits[8];
  // Pads with zeros: band 80 with the prefix fdlog gives contest/fdlog080.txt.
  std::snprintf(digits, sizeof digits, "%03d", band);
  return os::programFolder() + "contest/" + prefix + digits + ".txt";
}

// Said instead of a list that would stand empty for want of its order.
void cannotBuildOrder(gui::Window& page, const std::string& bag) {
  tellOperator(&page, "Die Indexdatei " + bag + " kann nicht erstellt werden.",
               "The index file " + bag + " cannot be built.");
}

}  // namespace

TABCONTESTFD::TABCONTESTFD(gui::Window* owner, int id, table::DbServer* server, xbase::Value extra)
    : TABCONTESTFD_VO(owner, id, server, std::move(extra)) {
  if (FDBANDRBG) {
    FDBANDRBG->fillUsing({{radioButton("FDBANDALLRB"), xbase::Value(0.0)},
                          {radioButton("FDBAND160RB"), xbase::Value(160.0)},
                          {radioButton("FDBAND80RB"), xbase::Value(80.0)},
                          {radioButton("FDBAND40RB"), xbase::Value(40.0)},
                          {radioButton("FDBAND20RB"), xbase::Value(20.0)},
                          {radioButton("FDBAND15RB"), xbase::Value(15.0)},
                          {radioButton("FDBAND10RB"), xbase::Value(10.0)}});
    // Has to be one of the values registered just above. A single band is chosen here, which is
    // why the all-band functions are disabled further down.
    FDBANDRBG->setValue(xbase::Value(80.0));
  }
  if (FDFUNCTIONRBG) {
    FDFUNCTIONRBG->fillUsing({{radioButton("FDLOGXXLISTRB"), xbase::Value(1.0)},
                              {radioButton("FDCALLLISTRB"), xbase::Value(2.0)},
                              {radioButton("FDEVALLISTRB"), xbase::Value(3.0)},
                              {radioButton("FDDXCCLISTRB"), xbase::Value(4.0)},
                              {radioButton("FDLOGCQLISTRB"), xbase::Value(5.0)}});
    FDFUNCTIONRBG->setValue(xbase::Value(1.0));
  }
  for (const char* name : kAllBands)
    if (gui::RadioButton* b = radioButton(name)) b->enable(false);
}

xbase::Symbol TABCONTESTFD::className() const {
  static const xbase::Symbol name("TABCONTESTFD");
  return name;
}

int TABCONTESTFD::band() const {
  return chosenNumber(FDBANDRBG);
}

int TABCONTESTFD::function() const {
  return chosenNumber(FDFUNCTIONRBG);
}

void TABCONTESTFD::buttonClick(gui::Window& button) {
  TABCONTESTFD_VO::buttonClick(button);
  const std::string name(button.nameSymbol().name());
  // Lets through only names that begin with FDBAND and have at least two more characters, so a
  // click on a function button changes nothing here.
  if (name.rfind("FDBAND", 0) != 0 || name.size() < 8) return;
  const bool all = name == "FDBANDALLRB";
  for (const char* n : kSingleBand)
    if (gui::RadioButton* b = radioButton(n)) b->enable(!all);
  for (const char* n : kAllBands)
    if (gui::RadioButton* b = radioButton(n)) b->enable(all);
  if (!FDFUNCTIONRBG) return;
  // All bands always moves to function 3, even when 4 or 5 was chosen. A single band moves only a
  // function that has just been disabled: from 4 it goes to 1, while a chosen callsign list (2)
  // survives a change from 80 m to 40 m.
  if (all)
    FDFUNCTIONRBG->setValue(xbase::Value(3.0));
  else if (function() > 2)
    FDFUNCTIONRBG->setValue(xbase::Value(1.0));
}

void TABCONTESTFD::FDCONTESTSTARTPB() {
  ContestEvalServices* window = evaluationWindow(*this);
  if (!window) return;
  const std::unique_ptr<ContestLog> log = openChosenLog(*this, *window, logFile_);
  if (!log) return;
  call_ = window->FDCALL();
  log_ = log.get();
  // Functions 1, 3 and 5 share PRT_FDLOG, which reads the function again to tell them apart.
  switch (function()) {
    case 2:
      PRT_CALL();
      break;
    case 4:
      PRT_DXCA();
      break;
    default:
      PRT_FDLOG();
      break;
  }
  // The log closes with the unique_ptr at the end of the scope, so the borrowed pointer must not
  // outlive this call.
  log_ = nullptr;
}

void TABCONTESTFD::PRT_FDLOG() {
  ContestEvalServices* window = evaluationWindow(*this);
  if (!window || !log_) return;
  // Function 1 on 40 m gives fdlog040.txt, function 3 with band 0 gives fdlogall.txt, and function
  // 5 gives fdlog.txt. Function 5 is not paged and takes band 0 whatever the group says.
  const bool paged = function() == 1 || function() == 3;
  const int chosen = paged ? band() : 0;
  const std::string file = chosen > 0 ? bandFile("fdlog", chosen)
                           : paged    ? os::programFolder() + "contest/fdlogall.txt"
                                      : os::programFolder() + "contest/fdlog.txt";
  const std::vector<FdQso> qsos = log_->records(chosen);
  // Tested before OPENDATEI, so an empty band neither asks about overwriting nor replaces an
  // earlier list.
  if (qsos.empty()) {
    tellOperator(this, "Keine QSOs vorhanden!", "No QSOs available!");
    return;
  }
  const int handle = window->OPENDATEI(file);
  if (handle == 0) return;
  window->WRITEDATEI(
      handle, fdLogWithCountries({call_, window->FDDATE()}, chosen,
                                 paged ? FdLogKind::kPaged : FdLogKind::kSingleHeader, qsos));
  window->CLOSEDATEI(handle);
  window->SHOWRESULT(file);
}

void TABCONTESTFD::PRT_CALL() {
  ContestEvalServices* window = evaluationWindow(*this);
  if (!window || !log_) return;
  const int chosen = band();
  const std::string file = bandFile("CALL", chosen);
  // Tells a failed order from an empty result: with built true and no records, the list is still
  // written, unlike in PRT_FDLOG.
  bool built = false;
  const std::vector<FdQso> qsos = log_->callOrder(chosen, &built);
  if (!built) {
    cannotBuildOrder(*this, ContestLog::callBag());
    return;
  }
  const int handle = window->OPENDATEI(file);
  if (handle == 0) return;
  window->WRITEDATEI(handle, callListText({call_, window->FDDATE()}, chosen, qsos));
  window->CLOSEDATEI(handle);
  window->SHOWRESULT(file);
}

void TABCONTESTFD::PRT_DXCA() {
  ContestEvalServices* window = evaluationWindow(*this);
  if (!window || !log_) return;
  bool built = false;
  // Takes no band, as the table covers the whole log; that is also why the file name is fixed.
  const std::vector<FdQso> qsos = log_->dxccOrder(&built);
  if (!built) {
    cannotBuildOrder(*this, ContestLog::dxccBag());
    return;
  }
  const std::string file = os::programFolder() + "contest/DXCCFD.txt";
  // Asked for only once the order is built, and 0 again ends the method with nothing written.
  const int handle = window->OPENDATEI(file);
  if (handle == 0) return;
  window->WRITEDATEI(handle, dxccTableText({call_, window->FDDATE()}, qsos));
  window->CLOSEDATEI(handle);
  window->SHOWRESULT(file);
}

}  // namespace contest
