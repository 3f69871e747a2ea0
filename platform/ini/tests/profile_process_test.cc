// Other processes on the same file: a reader while this process writes, and an independent
// INI parser reading what we wrote.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ini/profile.h"
#include "platform/ini/tests/temp_folder.h"

namespace ini {
namespace {

// The plain alias gives these tests their own suite name on top of the per-test folder.
class ProfileProcessTest : public TempFolderTest {};

// The child polls the file while the parent rewrites Counter 1000 times. A save that truncated the
// file and then filled it again could be caught in between, as a missing Counter or as fewer than
// 30 fields.
TEST_F(ProfileProcessTest, ReaderInAnotherProcessNeverSeesAMissingKeyOrHalfAFile) {
  const std::string file = path("standard.cfg");
  // The later writes go to another section, so a count other than 30 in the child means that it
  // read an incomplete file.
  for (int i = 0; i < 30; ++i)
    ASSERT_FALSE(writeValue(file, "velmar_config_fields", "Field" + std::to_string(i), "CALL"));
  // Counter has to exist before the fork, because the child takes its absence as a failure from
  // the first round on.
  ASSERT_FALSE(writeValue(file, "velmar_packet", "Counter", "start"));

  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Exit codes: 0 saw the last value, 1 a key was missing, 2 a partial file, 3 timed out.
    ::close(ready[0]);
    bool signalled = false;
    // The bound lets the child end with code 3 if 999 does not turn up, so that the parent's
    // waitpid returns.
    for (long round = 0; round < 2'000'000; ++round) {
      auto counter = readValue(file, "Velmar_Packet", "counter");
      // _exit leaves out the exit handlers and the flushing of stdio buffers that the fork copied
      // from the test program.
      if (!counter) ::_exit(1);
      if (readKeys(file, "velmar_config_fields").size() != 30) ::_exit(2);
      // Sent after the first complete round, so the parent starts writing when the child is known
      // to be reading.
      if (!signalled) {
        (void)!::write(ready[1], "r", 1);
        ::close(ready[1]);
        signalled = true;
      }
      // The parent's loop runs from 0 to 999, so this value marks its last write.
      if (*counter == "999") ::_exit(0);
    }
    ::_exit(3);
  }
  ::close(ready[1]);
  char byte;
  // If the child exits early, the last write end of the pipe closes and read returns 0, so the
  // test fails here instead of hanging.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);  // the reader is running
  ::close(ready[0]);
  for (int i = 0; i < 1000; ++i)
    ASSERT_FALSE(writeValue(file, "velmar_packet", "Counter", std::to_string(i)));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WEXITSTATUS means something only after a normal exit, not after a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Runs python3 with args; returns its standard output, or nullopt when it cannot be started.
std::optional<std::string> runPython(const std::vector<std::string>& args, int& exitCode) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    std::vector<char*> argv{const_cast<char*>("python3")};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execvp finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    ::setenv("PYTHONIOENCODING", "utf-8", 1);
    ::execvp("python3", argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  // Drained to the end before waitpid: a child blocked on a full pipe would not exit, and the
  // parent would wait for it without end.
  while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // -1 stands for a child ended by a signal.
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (exitCode == 127) return std::nullopt;
  return text;
}

TEST_F(ProfileProcessTest, PythonConfigparserReadsWhatWeWrote) {
  const std::string file = path("interop.cfg");
  const std::map<std::pair<std::string, std::string>, std::string> entries{
      {{"velmar_paths", "Logfile_Path"}, "C:\\VELMAR\\LOG\\"},
      {{"velmar_paths", "Logfile_name"}, "Hauptlog"},
      {{"velmar_config_general", "Ortsname"}, "Großfelder ä €"},
      {{"velmar_config_general", "Percent"}, "100% sure"},
      {{"velmar_config_general", "Empty"}, ""},
      {{"VelBrowser", "Spalte1"}, "Call,CALL,10"},
      {{"VelBrowser", "Farbe"}, "{ 200;200;255 }"},
  };
  for (const auto& [name, value] : entries)
    ASSERT_FALSE(writeValue(file, name.first, name.second, value));
  // Rewrites through other spellings must not leave a second option behind.
  ASSERT_FALSE(writeValue(file, "velmar_paths", "LOGFILE_NAME", "Hauptlog"));
  // By default configparser raises an error on a repeated option, ignoring case, so a second line
  // for Spalte1 would end the script with a nonzero code.
  ASSERT_FALSE(writeValue(file, "VelBrowser", "spalte1", "Call,CALL,10"));

  // Interpolation is off because "100% sure" would otherwise be taken as a faulty placeholder.
  const std::string script =
      "import configparser, sys\n"
      "p = configparser.ConfigParser(interpolation=None)\n"
      "p.read(sys.argv[1], encoding='cp1252')\n"
      "for s in p.sections():\n"
      "    for k, v in p.items(s):\n"
      "        print(s + '\\t' + k + '\\t' + v)\n";
  int exitCode = 0;
  auto output = runPython({"-c", script, file}, exitCode);
  if (!output) GTEST_SKIP() << "python3 is not on PATH";
  ASSERT_EQ(exitCode, 0) << *output;

  std::string expected;
  for (const char* section : {"velmar_paths", "velmar_config_general", "VelBrowser"})
    for (const auto& [name, value] : entries)
      if (name.first == section) {
        std::string key = name.second;
        // configparser lower-cases option names but keeps section names as written; the keys here
        // are ASCII, so tolower gives the same result.
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        expected += name.first + "\t" + key + "\t" + value + "\n";
      }
  // configparser lists options in file order; the map above is sorted, so sort both sides.
  auto sorted = [](const std::string& text) {
    // A multiset keeps repeated lines, so an entry printed twice would show as a difference.
    std::multiset<std::string> lines;
    std::size_t start = 0, nl;
    while ((nl = text.find('\n', start)) != std::string::npos) {
      lines.insert(text.substr(start, nl - start));
      start = nl + 1;
    }
    return lines;
  };
  EXPECT_EQ(sorted(*output), sorted(expected));
}

}  // namespace
}  // namespace ini
