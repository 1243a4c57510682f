#include "desktop/default_browser.h"

#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/default_browser/saved_registry_key.h"
#include "tests/support/desktop_shell.h"
#include "tests/support/temp_dir.h"
#include "win/com_ptr.h"
#include "win/reg_key.h"
#include "win/unique_handle.h"

namespace {

const char kAddress[] = "https://www.corvanta.test/download-guide.html";
const char kUserChoice[] =
    "Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\http\\UserChoice";
// Must equal the file name of RECORDER_EXE, because running recorders are found by this name. With
// a mismatch Started would not wait and could read the file too early.
const char kRecorderName[] = "default_browser_recorder.exe";

// One registry value that a case sets up; HKEY_CLASSES_ROOT unless user is set.
struct Setting {
  const char* key;
  // An empty name stands for the key's default value.
  const char* name;
  // May hold the placeholders of Fill, which Apply replaces before writing.
  std::string data;
  bool user = false;
};

struct BrowserCase {
  const char* label;
  std::vector<Setting> settings;
  const char* started;  // the recorded command line; "" when nothing may start
};

// GoogleTest finds this overload by argument type and prints the label instead of the raw bytes of
// the struct.
void PrintTo(const BrowserCase& c, std::ostream* out) { *out << c.label; }

// Placeholders in the cases: {rec} the recorder's path, {bare} the same
// without ".exe" (Windows adds it when starting), {addr} the address.
std::string Fill(std::string text, const std::string& recorder) {
  // Takes the last 4 characters to be ".exe", so C:\t\r.exe gives C:\t\r.
  const std::string bare = recorder.substr(0, recorder.size() - 4);
  for (const auto& p : {std::make_pair(std::string("{rec}"), recorder),
                        std::make_pair(std::string("{bare}"), bare),
                        std::make_pair(std::string("{addr}"), std::string(kAddress))}) {
    // The search resumes behind the inserted text, so a replacement is not itself searched for the
    // same placeholder and the loop ends.
    for (size_t at = text.find(p.first); at != std::string::npos; at = text.find(p.first, at))
      text.replace(at, p.first.size(), p.second), at += p.second.size();
  }
  return text;
}

// Keys below HKEY_CLASSES_ROOT. The CorvantaTest ones belong to these tests and are deleted by the
// fixture; htmlfile and http are real registrations, which the test has to save first.
const char kQuotedCommand[] = "CorvantaTest.Quoted\\shell\\open\\command";
const char kHtmlCommand[] = "CorvantaTest.Html\\shell\\open\\command";
const char kHtmlfileCommand[] = "htmlfile\\shell\\open\\command";
const char kHttpCommand[] = "http\\shell\\open\\command";

// Together the rows fix the lookup order: the user's Progid; with no UserChoice key, the progid
// that .html names; else htmlfile. If the chosen progid has no command key, http's first value is
// used. Commands that must lose carry an option of their own, such as --http, so that a wrong
// choice shows in the recorded line.
const BrowserCase kCases[] = {
    {"user choice: quoted path, option and %1",
     {{kUserChoice, "Progid", "CorvantaTest.Quoted", true},
      {kQuotedCommand, "", "\"{rec}\" --new-window %1"}},
     "\"{rec}\" --new-window {addr}"},
    {"two %1 get the address twice",
     {{kUserChoice, "Progid", "CorvantaTest.Quoted", true},
      {kQuotedCommand, "", "\"{rec}\" %1 --again \"%1\""}},
     "\"{rec}\" {addr} --again \"{addr}\""},
    {"without %1 the address is appended directly",
     {{kUserChoice, "Progid", "CorvantaTest.Quoted", true},
      {kQuotedCommand, "", "\"{rec}\" --url="}},
     "\"{rec}\" --url={addr}"},
    {"the first value naming an .exe is chosen",
     {{kUserChoice, "Progid", "CorvantaTest.Quoted", true},
      {kQuotedCommand, "", ""},
      {kQuotedCommand, "a", "\"{rec}\" --first %1"},
      {kQuotedCommand, "b", "\"{rec}\" --second %1"}},
     "\"{rec}\" --first {addr}"},
    {"no value names an .exe: the last is chosen",
     {{kUserChoice, "Progid", "CorvantaTest.Quoted", true},
      {kQuotedCommand, "", ""},
      {kQuotedCommand, "a", "\"{bare}\" --first %1"},
      {kQuotedCommand, "b", "\"{bare}\" --last %1"}},
     "\"{bare}\" --last {addr}"},
    {"the last value is a class id: nothing starts",
     {{kUserChoice, "Progid", "CorvantaTest.Quoted", true},
      {kQuotedCommand, "", ""},
      {kQuotedCommand, "a", "{0002DF01-0000-0000-C000-000000000046}"},
      {kHttpCommand, "", "\"{rec}\" --http %1"}},
     ""},
    {"user choice without Progid: htmlfile, whatever .html names",
     {{kUserChoice, "Hash", "x", true},
      {".html", "", "CorvantaTest.Html"},
      {kHtmlCommand, "", "\"{rec}\" --html %1"},
      {kHtmlfileCommand, "", "\"{rec}\" --htmlfile %1"}},
     "\"{rec}\" --htmlfile {addr}"},
    {"no user choice: .html names the progid",
     {{".html", "", "CorvantaTest.Html"},
      {kHtmlCommand, "", "\"{rec}\" --html %1"},
      {kHtmlfileCommand, "", "\"{rec}\" --htmlfile %1"}},
     "\"{rec}\" --html {addr}"},
    {"neither user choice nor .html: htmlfile",
     {{kHtmlfileCommand, "", "\"{rec}\" --htmlfile %1"},
      {kHttpCommand, "", "\"{rec}\" --http %1"}},
     "\"{rec}\" --htmlfile {addr}"},
    {"progid without a command: the first value of http's",
     {{kUserChoice, "Progid", "CorvantaTest.Missing", true},
      {kHttpCommand, "", "\"{rec}\" --http %1"},
      {kHttpCommand, "z", "\"{rec}\" --other %1"}},
     "\"{rec}\" --http {addr}"},
    {"neither command key: nothing starts",
     {{kUserChoice, "Progid", "CorvantaTest.Missing", true}},
     ""},
    {"a command line over 1023 characters is not started",
     {{kUserChoice, "Progid", "CorvantaTest.Quoted", true},
      {kQuotedCommand, "", "\"{rec}\" " + std::string(1000, 'o') + " %1"}},
     ""},
    {"http's first value over 256 bytes is not started",
     {{kUserChoice, "Progid", "CorvantaTest.Missing", true},
      {kHttpCommand, "", "\"{rec}\" " + std::string(200, 'o') + " %1"}},
     ""},
};

std::vector<DWORD> RunningRecorders() {
  std::vector<DWORD> ids;
  // A snapshot does not change after it is taken, so each poll in Started needs a new one.
  win::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32 entry = {};
  // Process32First fails unless the size is filled in beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.get(), &entry); more;
       more = Process32Next(snapshot.get(), &entry)) {
    if (lstrcmpiA(entry.szExeFile, kRecorderName) == 0) ids.push_back(entry.th32ProcessID);
  }
  return ids;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Only text closed by a line end counts: "a\nb" gives just "a". The recorder ends each record
  // with one.
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The browser registration of the prefix is moved aside for each case and
// put back afterwards, with the case's own progids removed.
class OpenInDefaultBrowserTest : public testing::TestWithParam<BrowserCase> {
 protected:
  // The recorder writes beside itself: a copy in the case's own folder.
  OpenInDefaultBrowserTest()
      : recorder_(dir_ / kRecorderName), out_(dir_ / "command-lines.txt") {
    if (!CopyFileA(WindowsPathOf(RECORDER_EXE).c_str(), recorder_.c_str(), FALSE)) recorder_.clear();
  }
  ~OpenInDefaultBrowserTest() override {
    for (const char* progid : {"CorvantaTest.Quoted", "CorvantaTest.Html", "CorvantaTest.Missing"})
      RegDeleteTreeA(HKEY_CLASSES_ROOT, progid);
  }

  bool Apply(const Setting& s) {
    win::RegKey key;
    // Opens the key if it already exists, so several settings of one case can add values to the
    // same key.
    if (RegCreateKeyExA(s.user ? HKEY_CURRENT_USER : HKEY_CLASSES_ROOT, s.key, 0, nullptr, 0,
                        KEY_WRITE, nullptr, key.put(), nullptr) != ERROR_SUCCESS)
      return false;
    const std::string data = Fill(s.data, recorder_);
    // The size includes the terminating null, as REG_SZ data should.
    return RegSetValueExA(key.get(), s.name, 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(data.c_str()),
                          static_cast<DWORD>(data.size() + 1)) == ERROR_SUCCESS;
  }

  // Every command line the recorder was started with, once `expected` lines
  // are there and no recorder runs (or 30 s have passed). A process that has
  // just been created may not show its name in a snapshot yet, so a start
  // that is expected is waited for by its line.
  std::vector<std::string> Started(size_t expected) {
    for (int i = 0; i < 600; ++i) {
      if (Lines(ReadFileBytes(out_)).size() >= expected && RunningRecorders().empty()) break;
      Sleep(50);
    }
    return Lines(ReadFileBytes(out_));
  }

  win::ComApartment com_;
  // Declared first and so destroyed last, after the destructor's body has deleted the test
  // progids. dir_ must likewise stay ahead of out_, whose initializer uses it.
  std::vector<std::unique_ptr<SavedRegistryKey>> saved_;
  TempDir dir_;
  std::string recorder_;
  std::string out_;
};

}  // namespace

TEST_P(OpenInDefaultBrowserTest, StartsTheRegisteredCommand) {
  for (auto [root, path] : {std::make_pair(HKEY_CURRENT_USER, kUserChoice),
                            std::make_pair(HKEY_CLASSES_ROOT, ".html"),
                            std::make_pair(HKEY_CLASSES_ROOT, kHtmlfileCommand),
                            std::make_pair(HKEY_CLASSES_ROOT, kHttpCommand)}) {
    saved_.push_back(std::make_unique<SavedRegistryKey>(root, path));
    ASSERT_TRUE(saved_.back()->ok()) << path;
  }
  ASSERT_FALSE(recorder_.empty());
  ASSERT_TRUE(WaitForDesktopShell());
  ASSERT_TRUE(RunningRecorders().empty());
  for (const Setting& s : GetParam().settings) ASSERT_TRUE(Apply(s)) << s.key << " " << s.name;

  const std::optional<StartOutcome> start = OpenInDefaultBrowser(kAddress);

  const std::string expected = Fill(GetParam().started, recorder_);
  if (expected.empty()) {
    EXPECT_EQ(Started(0), std::vector<std::string>());
  } else {
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->route, StartRoute::kDesktopShell) << DescribeStart(*start);
    EXPECT_EQ(Started(1), std::vector<std::string>{expected});
    // Started by the shell's process, not by this one.
    EXPECT_EQ(Lines(ReadFileBytes(dir_ / "starts.txt")).at(0).rfind("parent=explorer.exe ", 0), 0u)
        << ReadFileBytes(dir_ / "starts.txt");
  }
}

INSTANTIATE_TEST_SUITE_P(Registrations, OpenInDefaultBrowserTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BrowserCase>& info) {
                           // Test names may not contain the spaces and punctuation of the labels,
                           // so the row's index is used; Case0 is the first row.
                           return "Case" + std::to_string(info.index);
                         });
