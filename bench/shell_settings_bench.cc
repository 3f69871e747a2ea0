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
#include "shell/store/config_file.h"
#include "shell/store/config_reading.h"
#include "shell/store/settings_callbook.h"
#include "shell/store/settings_cat_rotor.h"
#include "shell/store/settings_colours.h"
#include "shell/store/settings_contest_grid.h"
#include "shell/store/settings_general.h"
#include "shell/store/settings_mixw.h"
#include "shell/store/settings_packet.h"
#include "shell/store/settings_paths_fonts.h"
#include "shell/store/settings_qsl_criteria.h"
#include "shell/store/settings_qso_defaults.h"

namespace {

// The constructor writes a complete configuration into a new temporary folder and the destructor
// removes it. In between, the process-wide program folder and configuration name point there.
struct Fixture {
  Fixture() {
    // The string must not be const: mkdtemp replaces the trailing XXXXXX with a unique ending in
    // the buffer itself, which keeps parallel runs out of each other's folders.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmar-cfg-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(folder + "/VelCfg");
    // Folder and configuration name are both set before configurationPath() is first asked for, so
    // the text below and the section writers work on the benchmark's configuration.
    os::setProgramFolder(folder);
    framework::setActiveConfiguration("Bench");
    // Other keys first, as a configuration in use has them.
    std::string text = "[WindowPos]\r\n";
    // The loop counts from 0 to 59 here but from 1 to 15 for the award fields, which gives 75 keys
    // ahead of the sections the writers add.
    for (int i = 0; i < 60; ++i) text += "Window" + std::to_string(i) + "=10,20,640,480,0\r\n";
    text += "[QsoAwardFields]\r\n";
    for (int i = 1; i <= 15; ++i) text += "QsoAwardField" + std::to_string(i) + "=Award\r\n";
    // Written before the writers run, because opening the stream this way truncates the file;
    // later it would wipe out their sections. The unnamed stream is flushed and closed at the end
    // of the statement.
    std::ofstream(shell::configurationPath(), std::ios::binary) << text;

    shell::VEL_DEFINITIONS d;
    // Has to precede the assignments below, which replace single starting values with ones as a
    // user would have entered them.
    shell::initialMapValues(d);
    d.DEF_CALL = "DL1ABC";
    d.DEF_COM = "COM2";
    d.DEF_COM1 = "COM3";
    d.DEF_CD_QRZ_PW = "secret";
    // The empty braces value-initialize all kFontCount entries, so the font section is written
    // from default specifications.
    const std::array<shell::FontSpec, shell::kFontCount> fonts{};
    (void)shell::PUTINIFONTS(fonts);
    (void)shell::PUTINIGENERAL("C:\\LOG\\", "LOG", d);
    (void)shell::PUTINISHELL(d);
    (void)shell::PUTQSOFIELDSEQ("", false);
    (void)shell::PUTINICB("", "", d);
    (void)shell::PUTINIQSLMGR("", d);
    (void)shell::PUTINIPFCOPY(d);
    (void)shell::PUTINIVORBES(d);
    (void)shell::PUTINISEARCHES({}, {}, d);
    (void)shell::PUTINIVARIOUS(d);
    (void)shell::PUTINIQSL_CRITERIA(d);
    (void)shell::PUTINIPACKET(std::nullopt, {}, d);
    (void)shell::PUTINIPACKETTCP(d);
    (void)shell::PUTINICAT(d);
    (void)shell::PUTINIROTOR(d);
    (void)shell::PUTINIMIXW(d);
    (void)shell::PUTIFVALUES(d);
    (void)shell::PUTELVALUES(d);
    (void)shell::PUTINICONTEST(d);
    (void)shell::PUTINISTATISTIC(d);
    (void)shell::PUTINIQSLIMAGE(d);
    (void)shell::PUTINIBROWSER(d);
    (void)shell::PUTINIBACKUPPATH(d);
    // Stored under the global name only when all sections are on disk, so the object does not
    // start from a half-written file.
    framework::SETGLOBAL(xbase::Symbol("VELMARINIFILE"),
                         std::make_shared<framework::INIFILE>(shell::configurationPath()));
  }
  // The order is the reverse of the set-up: the global store first, then the folder with the file
  // its INI object was made for.
  ~Fixture() {
    framework::AXITGLOBAL();
    std::filesystem::remove_all(folder);
  }
  std::string folder;
};

// Fixture and record live outside the loop, so neither the writing nor the clean-up counts.
// Passing the result to DoNotOptimize keeps the compiler from dropping it as unused.
void BM_GetIniValuesFullConfiguration(benchmark::State& state) {
  Fixture fixture;
  shell::VEL_DEFINITIONS record;
  for (auto _ : state) {
    benchmark::DoNotOptimize(shell::GETINIVALUES(record));
  }
}
BENCHMARK(BM_GetIniValuesFullConfiguration)->Unit(benchmark::kMillisecond);

}  // namespace
