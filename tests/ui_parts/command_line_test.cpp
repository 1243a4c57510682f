/*
 * Checks how the installer's command line is read: ArgumentsOf cuts the program name off the full
 * line, and ParseCommandLine turns the rest into flags, a target folder and a log path. Both are
 * called on plain strings, so no installer runs.
 */
#include "ui/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, SwitchesAsInstallersTakeThem) {
  const struct {
    const char* arguments;
    // The flags are independent, and a bad argument does not undo what was read before it: "/S
    // /silent" gives silent and invalid together.
    bool silent, usage, invalid;
    // Empty when not given or given without a value. Blanks at the end of the folder are dropped,
    // those inside it are kept.
    const char* baseFolder;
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

// A quoted program name ends at its closing quote, so blanks inside it do not split it. Blanks
// before the first argument are dropped.
TEST(CommandLine, ArgumentsFollowTheProgramName) {
  EXPECT_EQ(ArgumentsOf("\"C:\\Program Files\\setup.exe\" /S /D=C:\\x"), "/S /D=C:\\x");
  EXPECT_EQ(ArgumentsOf("setup.exe   /S"), "/S");
  EXPECT_EQ(ArgumentsOf("setup.exe"), "");
  EXPECT_EQ(ArgumentsOf("\"C:\\a b\\setup.exe\""), "");
}

}  // namespace
