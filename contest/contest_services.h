// What the evaluation pages use of the contest evaluation window: the sender data, the accepted
// contest log, the focus on its field, and the output files with their result message. Handles
// are whole numbers, 0 meaning no file. GUI thread only.
#pragma once

#include <string>
#include <string_view>

namespace xbase {
struct Error;
}

namespace gui {
class RadioButtonGroup;
class Window;
}  // namespace gui

namespace contest {

class ContestEvalServices {
 public:
  virtual std::string FDCALL() const = 0;
  // The last contest log that passed the check; empty when none did.
  virtual std::string FDLOGFILE() const = 0;
  virtual std::string FDDATE() const = 0;
  // The sender's address fields as shown.
  virtual std::string FDNAME() const = 0;
  virtual std::string FDSTREET() const = 0;
  virtual std::string FDZIP() const = 0;
  virtual std::string FDCITY() const = 0;
  virtual std::string FDCOUNTRY() const = 0;
  virtual void FOCUS2LOGFILE() = 0;
  // A handle of `name` opened empty for writing, or 0 (declined, or it could not be created,
  // which the window has told the operator).
  virtual int OPENDATEI(const std::string& name) = 0;
  virtual void WRITEDATEI(int handle, std::string_view text) = 0;
  virtual void CLOSEDATEI(int handle) = 0;
  // Tells the operator that `name` was created, or that it is incomplete when a write failed.
  virtual void SHOWRESULT(const std::string& name) = 0;

 protected:
  ~ContestEvalServices() = default;
};

// The evaluation window above `page` among its owners; null when there is none.
ContestEvalServices* evaluationWindow(gui::Window& page);

// The information box of the pages, titled "Contest Evaluation".
void tellOperator(gui::Window* owner, std::string_view german, std::string_view english);

// Start without an accepted contest log: says so and puts the focus into the log field.
void noLogChosen(gui::Window& page, ContestEvalServices& window);

// The number a group's chosen button stands for; 0 when none or no group.
int chosenNumber(const gui::RadioButtonGroup* group);

// Start with a contest log the table layer could not open: says so with the layer's reason.
void cannotOpenLog(gui::Window& page, const std::string& file, const xbase::Error& error);

}  // namespace contest
