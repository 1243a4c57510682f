/*
 * Tests the two text steps behind opening a browser: choosing one command from a list of registry
 * texts, and putting the address into it. Each table row pairs an input with the exact result
 * expected.
 */
#include "desktop/browser_command.h"

#include <gtest/gtest.h>

TEST(ChooseBrowserCommand, FirstNamingAnExeElseTheLast) {
  struct Case {
    std::vector<std::string> texts;
    const char* chosen;
  } cases[] = {
      {{"\"C:\\b\\b.exe\" %1"}, "\"C:\\b\\b.exe\" %1"},
      {{"", "\"C:\\b\\one.exe\" %1", "\"C:\\b\\two.exe\" %1"}, "\"C:\\b\\one.exe\" %1"},
      {{"", "{0002DF01-0000-0000-C000-000000000046}"}, "{0002DF01-0000-0000-C000-000000000046}"},
      {{"first", "", "last"}, "last"},
      {{"C:\\b\\B.EXE"}, "C:\\b\\B.EXE"},  // the test is case-sensitive
      {{}, ""},
  };
  // An empty list has no last text to fall back on, so it must give an empty string.
  for (const Case& c : cases) EXPECT_EQ(ChooseBrowserCommand(c.texts), c.chosen);
}

TEST(BrowserCommandLine, AddressReplacesEveryPlaceholderOrIsAppended) {
  const std::string address = "https://www.corvanta.test/download-guide.html";
  struct Case {
    std::string command;
    std::string line;
  } cases[] = {
      {"\"C:\\b\\b.exe\" -osint -url \"%1\"",
       "\"C:\\b\\b.exe\" -osint -url \"" + address + "\""},
      {"b.exe %1 %1", "b.exe " + address + " " + address},
      // Without a placeholder the address follows the text directly.
      {"\"C:\\b\\b.exe\" --url=", "\"C:\\b\\b.exe\" --url=" + address},
      {"", address},
  };
  for (const Case& c : cases) EXPECT_EQ(BrowserCommandLine(c.command, address), c.line);
}

// Longer lines are not cut: a cut command line could start something else.
TEST(BrowserCommandLine, LinesOver1023CharactersAreRefused) {
  // 6 + 1009 + 1 characters stand before the placeholder, 1016 in all; a 7-character address
  // reaches 1023 and an 8-character one 1024.
  const std::string command = "b.exe " + std::string(1009, 'o') + " %1";
  EXPECT_EQ(BrowserCommandLine(command, "1234567").size(), 1023u);
  EXPECT_EQ(BrowserCommandLine(command, "12345678"), "");
}
