// PACKETDDE: the DX spot monitor. It collects cluster lines from an outside source (the DDE
// client of a packet program in modes 2 and 3, the DDE server a telnet cluster client pokes into
// in mode 4) and runs each through the spot pipeline; the monitor's lines are kept in
// $$DXSPOT.TXT between openings. Other windows reach it by name. GUI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cluster/layouts/packetdde_vo.h"
#include "cluster/spot_pipeline.h"
#include "cluster/spot_reference.h"
#include "cluster/telnet_cluster.h"
#include "cluster/web_fetch.h"
#include "cluster/web_spots.h"
#include "framework/veltimer.h"
#include "platform/ipc/dde_client.h"
#include "platform/ipc/dde_server.h"
#include "platform/xbase/value.h"

namespace cluster {

class PACKETDDE;
class PKTNEWDXCC;

// The client of modes 2 and 3: a hot link on the configured item of an outside packet program.
class PACKETDDECLIENT : public xbase::Object {
 public:
  // Connects at once to `service`, on the topic and item of the window's mode; errors arrive as
  // CLIENTERROR before this returns.
  PACKETDDECLIENT(PACKETDDE& window, std::string service);
  xbase::Symbol className() const override;
  // -1 while no error was reported, else the kind of the last one (0 server not found).
  int ISRUNNING() const { return error_; }
  void DATAUPDATE(const std::string& data);
  // Reports an error kind; starts the configured program when no server answered. Returns
  // whether no message was shown.
  bool CLIENTERROR(int kind);

 private:
  PACKETDDE& window_;
  int error_ = -1;
  std::unique_ptr<ipc::DdeClient> client_;
};

// The server of mode 4: service "VELMAR32", topic "VXPACKET", item "PACKET".
class VELDXTELNETSERVER : public xbase::Object, public ipc::DdeServer {
 public:
  VELDXTELNETSERVER(PACKETDDE& window, std::string service);
  xbase::Symbol className() const override;
  void INITTOPICS() { addTopic("VXPACKET"); }
  void DESTROY() { withdraw(); }
  std::string DATAREQUEST() const { return data_; }
  void EXECUTEREQUEST() {}
  // One poke on VXPACKET/PACKET is one line for the pipeline, as it came.
  void dataUpdate(const std::string& topic, const std::string& item,
                  const std::string& data) override;
  std::string dataRequest(const std::string&, const std::string&) override { return data_; }

 private:
  PACKETDDE& window_;
  std::string data_;  // CDATA: what a request receives, always empty
};

class PACKETDDE : public PACKETDDE_VO, private SpotWindow {
 public:
  explicit PACKETDDE(gui::Window* owner);
  ~PACKETDDE() override;
  xbase::Symbol className() const override;

  void ADDDXMESSAGE(const std::string& line);
  void PR_NEWDXCC_PB();
  void DELNEWDXCC();
  // The selected monitor line's spot to the QSO entry window and to the transceiver; a line
  // that is not a "DX DE" spot sends nothing.
  void PUTCALLTOQSOPB();
  void PUTQRGMODETORIGPB();
  bool ISDDERUNNING() const { return ddeRunning_; }
  void TCPIPACTIVE() { tcpipActive_ = true; }
  const std::string& GETHOSTADDR() const { return address_.host; }
  // Starts one fetch of the web spot page (mode 5) beside the GUI thread, unless one runs; its
  // new spots go through the pipeline when it arrives.
  void GETHTTPDATA();
  // Whether a fetch runs or its page has not been taken yet.
  bool webFetchPending() const { return webPending_; }
  // The look-ups of the current spot (see spot_status.h), on this window's tables and fields.
  std::string TEST_SPOT_PREFIX(const std::string& spotter);
  int TEST_PREFIX(int band, const std::string& mhz);
  int DBL_DXCC(const std::string& refLa);
  void FND_DXCC(const std::string& dxcc);
  // The web page's new lines (newest first, as the page lists them) to the pipeline, oldest
  // first; the page is remembered for the next.
  void EXTRACTDXSPOT(const std::vector<std::string>& lines);
  // The current spot's call split and look-up results: CCALL, CPREFIX, CSUFFIX, CDXCALL, CDXCC,
  // CZONE, CITU, CLAND, CQTF; CSPOTTERDXCC the current spotter's entity.
  const radio::SplitCall& currentCall() const { return call_; }
  const SpotLookup& currentLookup() const { return found_; }
  const std::string& spotterDxccCode() const { return spotterDxcc_; }
  bool queryClose() override;
  std::int64_t dispatch(const gui::Message& m) override;
  void timer(std::uint32_t id) override;

  int callPos() const { return pipeline_ ? pipeline_->callPos() : 0; }  // NCALLPOS
  // The monitor's lines, oldest first.
  std::vector<std::string> monitorLines() const;
  bool telnetConnected() const { return telnet_ && telnet_->connected(); }
  // $$DXSPOT.TXT of the program folder.
  static std::string spotFilePath();

 private:
  // SpotWindow
  std::string spotterEntity(std::string_view spotter) override;
  SpotLookup lookUpCall(const radio::SplitCall& call, int band, std::string_view mhz) override;
  bool isSearchBand(int band) override;
  int monitorCount() override;
  void removeOldestLine() override;
  void appendLine(std::string_view text) override;
  bool hasSpotList() override;
  void handSpot(const SpotRecord& record) override;
  void beep(std::uint32_t sound) override;

  static SpotSettings spotSettings();
  static SpotCheck spotCheck();
  void preload();
  void setUpWebSource();
  void webPageArrived();
  void enableListFetch(bool on);
  void setUpTelnetClient();
  void showTelnetState(TelnetCluster::State state, int seconds);
  // A line of the window's own beside the received ones, within the monitor's limit.
  void showNotice(std::string_view text);
  void saveLines() const;
  void enableShellItems(bool on);
  PKTNEWDXCC* spotList() const;

  int mode_;
  std::unique_ptr<SpotReference> reference_;  // OLA, OLAZ, OSYNONYM
  std::unique_ptr<SpotPipeline> pipeline_;
  std::shared_ptr<PACKETDDECLIENT> client_;          // ODDECLIENT, modes 2 and 3
  std::shared_ptr<VELDXTELNETSERVER> telnetServer_;  // OTELNETSERVER, mode 4
  xbase::Value spotList_;                            // OPKTNEWDXCC, checked
  bool ddeRunning_ = true;
  bool tcpipActive_ = false;
  WebAddress address_;                  // CHOSTADDR and its scheme
  std::unique_ptr<WebPageFetch> http_;  // OHTTP, mode 5
  bool webPending_ = false;
  bool webCutTold_ = false;  // a page too long to keep whole was said, once per window
  std::shared_ptr<framework::VELTIMER> timer_;           // OTIMER, mode 5 with a poll interval
  std::vector<std::string> lastPage_;                    // ALASTPAGE
  std::shared_ptr<framework::VELTIMER> reconnectTimer_;  // holds the id of the telnet retries
  std::unique_ptr<TelnetCluster> telnet_;                // mode 4 with a telnet host
  radio::SplitCall call_;                                // CCALL ... CDXCALL
  SpotLookup found_;                                     // CDXCC ... CQTF
  std::string spotterDxcc_ = std::string(5, ' ');        // CSPOTTERDXCC
};

// Registers PACKETDDE_VO, PACKETDDE, PACKETDDECLIENT and VELDXTELNETSERVER by name.
void registerPacketDdeClasses();

}  // namespace cluster
