/*
 * Checks how the installer reads its command line: the program name is cut off first, and the
 * remaining text is turned into flags and paths. Tables give the text beside the fields it must
 * produce, so a new switch needs a row for its accepted form and for near misses. The order of
 * switches matters in one respect: the folder switch takes the rest of the line.
 */
#include "ui/command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A switch starts with a slash or a dash, ignores case and must match whole, so /SS is invalid. An
// invalid word does not undo the ones before it: "/S /silent" is both silent and invalid. An empty
// value after /LOG= or /D= is invalid too.
TEST(CommandLine, SwitchesAsInstallersTakeThem) {
  const struct {
    const char* arguments;
    bool silent, usage, invalid;
    // May hold blanks without quotes, as /D= runs to the end of the line; trailing blanks are cut.
    const char* baseFolder;
    // Ends at the first blank unless quoted, so switches can follow it.
    const char* logPath;
  } cases[] = {
      {"", false, false, false, "", ""},
      {"   ", false, false, false, "", ""},
      {"/S", true, false, false, "", ""},
      {"-s", true, false, false, "", ""},
      {"/QUIET", true, false, false, "", ""},
      {"-Quiet", true, false, false, "", ""},
      {"/?", false, true, false, "", ""},
      {"/S /D=C:\\Program Files\\My Apps", true, false, false, "C:\\Program Files\\My Apps", ""},
      {"/d=D:\\x y  ", false, false, false, "D:\\x y", ""},
      // Taken whole: what follows /D= is the folder, switches included.
      {"/D=C:\\a /S", false, false, false, "C:\\a /S", ""},
      {"/LOG=C:\\logs\\setup.log /S", true, false, false, "", "C:\\logs\\setup.log"},
      {"/log=\"C:\\my logs\\setup.log\"", false, false, false, "", "C:\\my logs\\setup.log"},
      {"/S /LOG=", true, false, true, "", ""},
      {"/D=", false, false, true, "", ""},
      {"/X", false, false, true, "", ""},
      {"/S /silent", true, false, true, "", ""},
      {"--ignored argument", false, false, true, "", ""},
      {"word", false, false, true, "", ""},
      {"/SS", false, false, true, "", ""},
      // Quoted whole, as a caller's argument list may quote them.
      {"\"/LOG=C:\\a b\\s.log\" \"/D=C:\\x y\"", false, false, false, "C:\\x y",
       "C:\\a b\\s.log"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CommandLine parsed = ParseCommandLine(c.arguments);
    EXPECT_EQ(parsed.silent, c.silent);
    EXPECT_EQ(parsed.usage, c.usage);
    EXPECT_EQ(parsed.invalid, c.invalid);
    EXPECT_EQ(parsed.baseFolder, c.baseFolder);
    EXPECT_EQ(parsed.logPath, c.logPath);
  }
}

// /FULL takes no value and no longer spelling: /FULLER and /FULL=1 are invalid and leave the flag
// off.
TEST(CommandLine, FullAsksForTheWholeArchive) {
  const struct {
    const char* arguments;
    bool full, silent, invalid;
    const char* baseFolder;
  } cases[] = {
      {"/FULL", true, false, false, ""},
      {"-full /S", true, true, false, ""},
      {"/S /Full /D=C:\\x", true, true, false, "C:\\x"},
      {"/S", false, true, false, ""},
      {"/FULLER", false, false, true, ""},
      {"/FULL=1", false, false, true, ""},
      // After /D= it is part of the folder.
      {"/D=C:\\a /FULL", false, false, false, "C:\\a /FULL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CommandLine parsed = ParseCommandLine(c.arguments);
    EXPECT_EQ(parsed.fullDownload, c.full);
    EXPECT_EQ(parsed.silent, c.silent);
    EXPECT_EQ(parsed.invalid, c.invalid);
    EXPECT_EQ(parsed.baseFolder, c.baseFolder);
  }
  EXPECT_NE(std::string(kUsageText).find("/FULL"), std::string::npos);
}

// A quoted program name ends at its closing quote, not at the first blank inside it. Blanks before
// the first switch are skipped, and a name alone gives an empty string.
TEST(CommandLine, ArgumentsFollowTheProgramName) {
  EXPECT_EQ(ArgumentsOf("\"C:\\Program Files\\setup.exe\" /S /D=C:\\x"), "/S /D=C:\\x");
  EXPECT_EQ(ArgumentsOf("setup.exe   /S"), "/S");
  EXPECT_EQ(ArgumentsOf("setup.exe"), "");
  EXPECT_EQ(ArgumentsOf("\"C:\\a b\\setup.exe\""), "");
}

}  // namespace
