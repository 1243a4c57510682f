#include "engine/switch/switch_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SwitchJournal, RoundTripsAndRefusesWhatIsNoJournal) {
  SwitchJournal written;
  written.state = SwitchState::kSwitching;
  written.archivePath = "C:\\Temp\\abc.zip";
  written.version = "2.3.4";
  written.carried = {"set.ini", "resources\\set.ini"};
  SwitchJournal read;
  ASSERT_TRUE(ParseSwitchJournal(FormatSwitchJournal(written), read));
  EXPECT_EQ(read.state, written.state);
  EXPECT_EQ(read.archivePath, written.archivePath);
  EXPECT_EQ(read.version, written.version);
  EXPECT_EQ(read.carried, written.carried);

  for (const char* text : {"", "archive=x\n", "state=finished\n", "state=\n", "garbage"}) {
    SwitchJournal untouched;
    untouched.version = "kept";
    EXPECT_FALSE(ParseSwitchJournal(text, untouched)) << text;
    EXPECT_EQ(untouched.version, "kept");
  }
  // A version from outside cannot add lines of its own to the record.
  SwitchJournal injected;
  injected.state = SwitchState::kStaging;
  injected.version = "1.0\nstate=switched\r\ncarried=..\\x";
  SwitchJournal back;
  ASSERT_TRUE(ParseSwitchJournal(FormatSwitchJournal(injected), back));
  EXPECT_EQ(back.state, SwitchState::kStaging);
  EXPECT_TRUE(back.carried.empty());
  EXPECT_EQ(back.version, "1.0 state=switched  carried=..\\x");
  SwitchJournal crlf;
  ASSERT_TRUE(ParseSwitchJournal("state=switched\r\nversion=1\r\n", crlf));
  EXPECT_EQ(crlf.state, SwitchState::kSwitched);
  EXPECT_EQ(crlf.version, "1");
}

}  // namespace
