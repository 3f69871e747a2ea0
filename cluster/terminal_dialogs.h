// The packet terminal's two dialogs. DXMSG ("Send DX Msg"): the callsign and frequency of the QSO
// being entered and a remark, sent as one cluster command through the terminal. PACKETTEXT
// ("Packet Text Strings"): the terminal's text blocks or its lines sent, one of them sent to the
// TNC or put into the keyboard line. Both reach their terminal through TerminalLine. Modal. GUI
// thread only.
#pragma once

#include <string>
#include <vector>

#include "cluster/terminal_line.h"
#include "platform/gui/data_dialog.h"
#include "platform/gui/edit.h"
#include "platform/gui/listbox.h"
#include "platform/xbase/value.h"

namespace cluster {

class DXMSG : public gui::DataDialog {
 public:
  explicit DXMSG(gui::Window* owner);
  xbase::Symbol className() const override;

  // The callsign field: the first 13 characters.
  void DXCALL(const std::string& call);
  // The terminal that sends (a TerminalLine).
  void DXCOMM(const xbase::Value& terminal) { terminal_ = terminal; }
  // A frequency in MHz, shown in kHz.
  void DXQRG(const std::string& mhz);
  // Sends "DX call frequency remark" + CR through the terminal and closes.
  void DXSENDPB();

  gui::Edit* field(const char* name) const;

 private:
  xbase::Value terminal_;  // OPACKET
};

class PACKETTEXT : public gui::DataDialog {
 public:
  explicit PACKETTEXT(gui::Window* owner);
  xbase::Symbol className() const override;

  // TRUE: the newest (last) entry is preselected, else the first.
  void SHOWMODE(bool lastFirst) { showLast_ = lastFirst; }
  void SHOWTEXTBLOCKS(const std::vector<std::string>& entries);
  // The selected entry without its "[PFnn]" label, with CR, to the TNC; closes.
  void PACKETTEXTOKPB();
  // Packet mode: the entry into the keyboard line; RTTY mode: sent without CR. Closes.
  void PACKETTEXTTOINPUTPB();
  void listBoxClick(gui::Window& list) override;
  void listBoxSelect(gui::Window& list) override;

  gui::ListBox* list() const;

 private:
  std::string selectedText() const;
  // The owner, the terminal that opened the dialog.
  TerminalLine* terminal() const;

  bool showLast_ = true;  // LSHOWMODE
};

void registerTerminalDialogClasses();

}  // namespace cluster
