// GETINIVALUES on a full configuration: every section written by its writer, plus window
// positions and other keys a configuration gathers. Target: well under 10 ms per read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/os/folders.h"
#include "settings/config_file.h"
#include "settings/config_reading.h"
#include "settings/settings_callbook.h"
#include "settings/settings_cat_rotor.h"
#include "settings/settings_colours.h"
#include "settings/settings_contest_grid.h"
#include "settings/settings_general.h"
#include "settings/settings_mixw.h"
#include "settings/settings_packet.h"
#include "settings/settings_paths_fonts.h"
#include "settings/settings_qsl_criteria.h"
#include "settings/settings_qso_defaults.h"

namespace {

// Sets up process-wide state, the program folder, the active configuration and the global INI
// object, so only one may be alive at a time.
struct Fixture {
  Fixture() {
    // mkdtemp writes the unique name over the six X in place, so it needs a writable string; the
    // result is copied into folder.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmar-cfg-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    // Needed before the first write, as an ofstream does not create missing directories.
    std::filesystem::create_directories(folder + "/VelCfg");
    os::setProgramFolder(folder);
    framework::setActiveConfiguration("Bench");
    // Other keys first, as a configuration in use has them.
    std::string text = "[WindowPos]\r\n";
    // Together with the award fields below this makes 75 keys, Window0 to Window59 and
    // QsoAwardField1 to QsoAwardField15, that the reading has to get past.
    for (int i = 0; i < 60; ++i) text += "Window" + std::to_string(i) + "=10,20,640,480,0\r\n";
    text += "[QsoAwardFields]\r\n";
    for (int i = 1; i <= 15; ++i) text += "QsoAwardField" + std::to_string(i) + "=Award\r\n";
    // Binary mode keeps the CR LF pairs as written. The temporary stream closes at the end of this
    // statement, so the text is in the file before the first section writer runs.
    std::ofstream(settings::configurationPath(), std::ios::binary) << text;

    settings::VEL_DEFINITIONS d;
    // The starting values come first and the few fields below are set over them; the other way
    // round they could be lost.
    settings::initialMapValues(d);
    d.DEF_CALL = "DL1ABC";
    d.DEF_COM = "COM2";
    d.DEF_COM1 = "COM3";
    d.DEF_CD_QRZ_PW = "secret";
    const std::array<settings::FontSpec, settings::kFontCount> fonts{};
    (void)settings::PUTINIFONTS(fonts);
    (void)settings::PUTINIGENERAL("C:\\LOG\\", "LOG", d);
    (void)settings::PUTINISHELL(d);
    (void)settings::PUTQSOFIELDSEQ("", false);
    (void)settings::PUTINICB("", "", d);
    (void)settings::PUTINIQSLMGR("", d);
    (void)settings::PUTINIPFCOPY(d);
    (void)settings::PUTINIVORBES(d);
    (void)settings::PUTINISEARCHES({}, {}, d);
    (void)settings::PUTINIVARIOUS(d);
    (void)settings::PUTINIQSL_CRITERIA(d);
    (void)settings::PUTINIPACKET(std::nullopt, {}, d);
    (void)settings::PUTINIPACKETTCP(d);
    (void)settings::PUTINICAT(d);
    (void)settings::PUTINIROTOR(d);
    (void)settings::PUTINIMIXW(d);
    (void)settings::PUTIFVALUES(d);
    (void)settings::PUTELVALUES(d);
    (void)settings::PUTINICONTEST(d);
    (void)settings::PUTINISTATISTIC(d);
    (void)settings::PUTINIQSLIMAGE(d);
    (void)settings::PUTINIBROWSER(d);
    (void)settings::PUTINIBACKUPPATH(d);
    // The INI object is created after the last writer, so it is opened on the finished file.
    framework::SETGLOBAL(xbase::Symbol("VELMARINIFILE"),
                         std::make_shared<framework::INIFILE>(settings::configurationPath()));
  }
  // The globals are shut down before the folder is removed, since the INI object among them refers
  // to a file in it.
  ~Fixture() {
    framework::AXITGLOBAL();
    std::filesystem::remove_all(folder);
  }
  std::string folder;
};

// The fixture is built and removed outside the loop, so only the reading is timed. One record
// serves all iterations, so from the second on it is filled over values already read.
void BM_GetIniValuesFullConfiguration(benchmark::State& state) {
  Fixture fixture;
  settings::VEL_DEFINITIONS record;
  for (auto _ : state) {
    benchmark::DoNotOptimize(settings::GETINIVALUES(record));
  }
}
BENCHMARK(BM_GetIniValuesFullConfiguration)->Unit(benchmark::kMillisecond);

}  // namespace
