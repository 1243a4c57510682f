// Updates by byte ranges against the local services: the kit serves the new
// archive as an entity that takes (or refuses, or garbles) ranges; the
// earlier installation is a tree made beside the archive by
// make_archives.py.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/identity/product_identity.h"
#include "engine/install.h"
#include "engine/installation_recovery.h"
#include "engine/run_log.h"
#include "engine/system/registration.h"
#include "tests/support/install_run_fixture.h"
#include "tests/support/service_kit.h"
#include "tests/support/temp_dir.h"
#include "win/unique_handle.h"
#include "zip/central_directory.h"

namespace {

const char kArchivePath[] = "/products/update.zip";
// Quoted, as If-Range carries it; ArchiveRoute names the same tag without the quotes.
const char kTag[] = "\"b1\"";
// Asks for the last kTail bytes, so this text and that number must change together.
const char kSuffixRange[] = "bytes=-65557";
constexpr uint64_t kTail = 65557;
// Allowance in the byte limit for unwanted bytes between entries that are fetched in one request.
constexpr uint64_t kMergeGap = 64u << 10;

// UPDATE_FIXTURES must be set, since a std::string cannot be made from a null pointer.
std::string Fixtures() { return std::getenv("UPDATE_FIXTURES"); }

// Copies into an existing folder too and overwrites files there. After the first failure nothing
// more is copied, but the listing still runs to its end so that the search handle is closed.
bool CopyTree(const std::string& from, const std::string& to) {
  if (!CreateDirectoryA(to.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((from + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  do {
    const std::string name = fd.cFileName;
    // Following these two names would recurse without end. In a do loop, continue still goes
    // through the condition, so the search moves on.
    if (name == "." || name == "..") continue;
    ok = ok && ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    ? CopyTree(from + "\\" + name, to + "\\" + name)
                    : CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE));
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return ok;
}

// User files the switch carries over.
const std::map<std::string, std::string> kUserFiles = {
    {"set.ini", "user settings"}, {"hw.db", "user data"}};

// Where each entry's bytes lie in an archive: its local header up to the next one.
struct EntrySpan {
  std::string name;
  uint64_t first = 0;
  // One past the last byte, unlike the last position in a Range header.
  uint64_t end = 0;
};

struct Layout {
  uint64_t total = 0;
  uint64_t directoryOffset = 0;
  std::vector<EntrySpan> spans;  // in offset order
  // An unknown name counts as 0 bytes, which makes a limit built from it tighter, not looser.
  uint64_t SpanOf(const std::string& name) const {
    for (const EntrySpan& s : spans) {
      if (s.name == name) return s.end - s.first;
    }
    return 0;
  }
  // The pointer leads into spans, so it holds only while this layout lives and spans stays
  // unchanged.
  const EntrySpan* Find(const std::string& name) const {
    for (const EntrySpan& s : spans) {
      if (s.name == name) return &s;
    }
    return nullptr;
  }
};

// Reads the archive's directory from memory and works out where each entry begins and ends. Rows
// use it to place faults at exact offsets and to compute how many bytes an update may cost.
Layout LayoutOf(const std::string& archive) {
  Layout layout;
  ArchiveBytes bytes;
  bytes.size = archive.size();
  bytes.readAt = [&](uint64_t offset, void* out, size_t length) {
    // Subtracting instead of adding keeps the check from overflowing: at offset 10 of 100 bytes,
    // up to 90 may be read.
    if (offset > archive.size() || length > archive.size() - offset) return false;
    std::memcpy(out, archive.data() + offset, length);
    return true;
  };
  std::vector<CentralEntry> entries;
  DirectoryLocation where;
  EXPECT_EQ(LocateCentralDirectory(bytes, where), DirectoryStatus::kOk);
  EXPECT_EQ(ReadCentralDirectory(bytes, entries), DirectoryStatus::kOk);
  layout.total = archive.size();
  layout.directoryOffset = where.offset;
  // The end stays 0 for now, because the directory need not list entries in offset order and the
  // next header is known only after sorting.
  for (const CentralEntry& e : entries) layout.spans.push_back({e.rawName, e.localHeaderOffset, 0});
  std::sort(layout.spans.begin(), layout.spans.end(),
            [](const EntrySpan& a, const EntrySpan& b) { return a.first < b.first; });
  for (size_t i = 0; i < layout.spans.size(); ++i) {
    // With headers at 0 and 500 and the directory at 900, the spans are 0-500 and 500-900.
    // Anything between an entry's data and the next header counts towards that entry.
    layout.spans[i].end = i + 1 < layout.spans.size() ? layout.spans[i + 1].first : where.offset;
  }
  return layout;
}

// What a run showed, for the rows' own checks.
struct Observed {
  std::string productFolder;
  std::vector<kit::Request> requests;
  long long bytesSent = 0;
  std::string log;
  Layout layout;
};

// Chooses the checks after a run: kUntouched compares with the snapshot taken before it, the other
// two with the tree expected from the new archive.
enum class Ends {
  kUpdated,    // by ranges
  kWhole,      // by a whole download, after a fallback or a whole answer
  kUntouched,  // failed or stopped: the earlier installation as it was
};

// One run: kind names a fixture folder, and installed the tree in it that is copied as the earlier
// installation. Empty functions are skipped, and the last two fields may be left out.
struct UpdateRow {
  const char* label;
  const char* kind;       // archive made by make_archives.py
  const char* installed;  // earlier, repair or intact
  // Called before the route is set, with the archive's layout, so a fault can be placed inside a
  // chosen entry.
  std::function<void(kit::Route&, const Layout&)> tweak;
  Ends ends;
  InstallOutcome outcome;
  std::function<void(const Observed&)> check;
  // Runs on the test thread while the installation runs.
  std::function<void(Install&)> during;
  bool wholeArchive = false;  // /FULL
};

// gtest prints parameters through this function, so a failure names the row instead of dumping the
// struct's bytes.
void PrintTo(const UpdateRow& row, std::ostream* os) { *os << row.label; }

// A request without a Range header gives an empty string, which is how rows recognise a whole
// download.
std::vector<std::string> Ranges(const Observed& seen) {
  std::vector<std::string> ranges;
  for (const kit::Request& r : seen.requests) ranges.push_back(r.Header("Range"));
  return ranges;
}

// The entries of "earlier" that the new version changed or added.
const std::vector<std::string> kChanged = {"Corvanta Chatrion Transfer.exe", "lib/part03.bin",
                                           "lib/part10.bin", "lib/part07.bin"};

uint64_t SpansOf(const Layout& layout, const std::vector<std::string>& names) {
  uint64_t bytes = 0;
  for (const std::string& name : names) bytes += layout.SpanOf(name);
  return bytes;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Every request but the first asks one closed range of the first answer's entity.
void ExpectClosedRangesWithIfRange(const Observed& seen, size_t from) {
  for (size_t i = from; i < seen.requests.size(); ++i) {
    const std::string range = seen.requests[i].Header("Range");
    EXPECT_EQ(range.rfind("bytes=", 0), 0u) << range;
    EXPECT_EQ(range.find(','), std::string::npos) << range;
    // Position 6 is right after "bytes=". In "bytes=5-9" the dash is at 7; in "bytes=-65557" it is
    // at 6.
    EXPECT_NE(range.find('-'), 6u) << "a suffix range after the first: " << range;
    EXPECT_EQ(seen.requests[i].Header("If-Range"), kTag);
  }
  // This covers the first request as well: ranges must count bytes of the archive itself, not of a
  // compressed transfer of it.
  for (const kit::Request& r : seen.requests) {
    EXPECT_EQ(r.Header("Accept-Encoding"), "identity");
  }
}

// Checks that an update ended without a fallback and fetched little more than the named entries.
void ExpectUpdatedWithin(const Observed& seen, const std::vector<std::string>& changed) {
  EXPECT_TRUE(Contains(seen.log, "update  done")) << seen.log;
  EXPECT_FALSE(Contains(seen.log, "update  fallback")) << seen.log;
  const uint64_t spans = SpansOf(seen.layout, changed);
  // A fifth is allowed on top of the changed spans, plus the tail and one merge gap. For 1,000,000
  // changed bytes that is 1,200,000 + 65,557 + 65,536 = 1,331,093.
  EXPECT_LE(static_cast<uint64_t>(seen.bytesSent), spans * 12 / 10 + kTail + kMergeGap)
      << seen.log;
  // One request for the tail, at most one for each changed entry, and one to spare.
  EXPECT_LE(seen.requests.size(), 2 + changed.size());
  ASSERT_FALSE(seen.requests.empty());
  EXPECT_EQ(seen.requests[0].Header("Range"), kSuffixRange);
  ExpectClosedRangesWithIfRange(seen, 1);
}

// If the file cannot be opened, the test is marked as failed and a zero time is returned.
FILETIME LastWriteOf(const std::string& path) {
  FILETIME written{};
  win::UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_TRUE(file.valid()) << path;
  GetFileTime(file.get(), nullptr, nullptr, &written);
  return written;
}

// A copied file gets its entry's times and attributes, as an extracted one does.
void ExpectReusedFilesStampedAsExtracted(const Observed& seen) {
  const FILETIME reused = LastWriteOf(seen.productFolder + "\\lib\\part01.bin");
  const FILETIME fetched = LastWriteOf(seen.productFolder + "\\lib\\part03.bin");
  // part01.bin is copied from the earlier installation and part03.bin is fetched. The comparison
  // relies on both entries having the same time in the archive.
  EXPECT_EQ(CompareFileTime(&reused, &fetched), 0);
  const DWORD attributes = GetFileAttributesA((seen.productFolder + "\\resources\\strings.ini").c_str());
  // The error value has all its bits set, so without this check a missing file would pass as
  // read-only.
  EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_READONLY);
}

// The first span fetched, whatever the row: the lowest changed entry.
const EntrySpan& FirstChanged(const Layout& layout) {
  // The spans are in offset order, so the first match is the lowest one. The result refers into
  // the layout, which must hold at least one span.
  for (const EntrySpan& s : layout.spans) {
    if (std::find(kChanged.begin(), kChanged.end(), s.name) != kChanged.end()) return s;
  }
  return layout.spans.front();
}

class RangeUpdateTest : public InstallRunFixture,
                        public ::testing::WithParamInterface<UpdateRow> {
 public:
  void SetUp() override {
    InstallRunFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be looked
    // for here.
    if (HasFatalFailure()) return;
    kit::Route version;
    // The service offers 2.0.0 at kArchivePath, while Install registers 1.0.0.
    version.body = VersionAnswer(kArchivePath, "2.0.0");
    ASSERT_TRUE(kit::SetRoute("/getversion", version));
    // Points the fixture's runs at this log. It is written to a file only once a test opens it.
    log = &runLog;
  }

  std::string Folder(const char* kind, const char* tree) {
    return WindowsPathOf(Fixtures() + "/" + kind + "/" + tree);
  }

  // The earlier installation, registered as 1.0.0, with user files.
  void Install(const char* kind, const char* installed) {
    ASSERT_TRUE(CopyTree(Folder(kind, installed), ProductFolder()));
    for (const auto& file : kUserFiles) {
      ASSERT_TRUE(WriteFileBytes(ProductFolder() + "\\" + file.first, file.second));
    }
    ASSERT_TRUE(RegisterProduct(base.path(), "1.0.0"));
    // Taken after the user files are written, so an untouched installation includes them.
    earlier = Snapshot(ProductFolder());
  }

  kit::Route ArchiveRoute(const char* kind) {
    kit::Route route;
    route.mode = "entity";
    route.file = Fixtures() + "/" + kind + "/new.zip";
    route.etag = "b1";
    return route;
  }

  // The user files are added to the archive's tree; insert leaves a name that the tree already has
  // as it is.
  std::map<std::string, std::string> Expected(const char* kind) {
    std::map<std::string, std::string> files = Snapshot(Folder(kind, "expected"));
    files.insert(kUserFiles.begin(), kUserFiles.end());
    return files;
  }

  // Progress moves between 5 and 85, the bar values of statuses 2 and 3. Repeated values are fine,
  // and a run without any progress passes.
  void ExpectProgressNeverBack() {
    int last = 0;
    for (int value : window.progress) {
      EXPECT_GE(value, last);
      EXPECT_GE(value, 5);
      EXPECT_LE(value, 85);
      last = value;
    }
  }

  RunLog runLog;  // the log of every run
  std::map<std::string, std::string> earlier;
};

// Each row prepares the installation, the layout and the route in that order, as the tweak needs
// the layout and the run needs the route. What the server and the log recorded is gathered after
// the run, then the common checks come before the row's own.
TEST_P(RangeUpdateTest, EndsWithTheNewArchiveOrTheEarlierInstallationWhole) {
  const UpdateRow& row = GetParam();
  Install(row.kind, row.installed);
  Observed seen;
  seen.layout = LayoutOf(ReadFileBytes(WindowsPathOf(Fixtures() + "/" + row.kind + "/new.zip")));
  kit::Route route = ArchiveRoute(row.kind);
  if (row.tweak) row.tweak(route, seen.layout);
  ASSERT_TRUE(kit::SetRoute(kArchivePath, route));
  ASSERT_TRUE(runLog.Open(temp / "run.log"));

  wholeArchive = row.wholeArchive;
  const InstallOutcome outcome = RunInstallation(row.during);

  seen.productFolder = ProductFolder();
  seen.requests = kit::Requests(kArchivePath);
  seen.bytesSent = kit::BytesSent(kArchivePath);
  seen.log = ReadFileBytes(temp / "run.log");
  EXPECT_EQ(outcome, row.outcome) << seen.log;
  if (row.ends == Ends::kUntouched) {
    EXPECT_EQ(Snapshot(ProductFolder()), earlier);
    // The registry must still name the old version, or it would disagree with the files.
    EXPECT_EQ(ReadValue(ProductRegistryKey(), "Version"), "1.0.0");
  } else {
    EXPECT_EQ(Snapshot(ProductFolder()), Expected(row.kind)) << seen.log;
    EXPECT_EQ(ReadValue(ProductRegistryKey(), "Version"), "2.0.0");
    EXPECT_EQ(ReadValue(UninstallRegistryKey(), "DisplayVersion"), "2.0.0");
    // The sequence is the same by ranges and by whole download, so a fallback must not repeat or
    // skip a status.
    EXPECT_EQ(window.statuses, (std::vector<int>{1, 2, 3, 4, 5, 10}));
  }
  if (row.ends == Ends::kUpdated) {
    EXPECT_TRUE(Contains(seen.log, "update  plan  ")) << seen.log;
  }
  // A run that was asked for the whole archive is left out, as it writes no update lines at all.
  if (row.ends == Ends::kWhole && !row.wholeArchive) {
    EXPECT_TRUE(Contains(seen.log, "update  fallback  ") ||
                Contains(seen.log, "update  whole archive  "))
        << seen.log;
  }
  // The end report says what the user saw.
  const std::vector<kit::Request> reports = kit::Requests("/install_end");
  ASSERT_EQ(reports.size(), 1u);
  // The ampersand ends the value, so "status=1&" does not match a longer number that starts with
  // 1.
  EXPECT_EQ(reports[0].body.rfind(row.outcome == InstallOutcome::kFinished ? "status=0&" : "status=1&",
                                  0),
            0u)
      << reports[0].body;
  ExpectProgressNeverBack();
  // Holds for every ending, cancelled and failed runs included.
  EXPECT_FALSE(FileExists(StagingFolder()));
  EXPECT_TRUE(TempFiles().empty());
  if (row.check) row.check(seen);
}

// The first rows vary the archive and the earlier tree, the later ones the server's behaviour.
// Test names come from the labels.
const UpdateRow kRows[] = {
    {"ChangedAddedAndRemovedEntries", "plain", "earlier", nullptr, Ends::kUpdated,
     InstallOutcome::kFinished,
     [](const Observed& seen) {
       ExpectUpdatedWithin(seen, kChanged);
       ExpectReusedFilesStampedAsExtracted(seen);
       // One connection carries every request.
       size_t opened = 0;
       // Searching from one past the last hit counts each log mention of a new connection once.
       for (size_t at = seen.log.find("new connection"); at != std::string::npos;
            at = seen.log.find("new connection", at + 1)) {
         ++opened;
       }
       EXPECT_EQ(opened, 1u) << seen.log;
     }},
    {"DataDescriptors", "descriptors", "earlier", nullptr, Ends::kUpdated,
     InstallOutcome::kFinished, [](const Observed& seen) { ExpectUpdatedWithin(seen, kChanged); }},
    {"Zip64", "zip64", "earlier", nullptr, Ends::kUpdated, InstallOutcome::kFinished,
     [](const Observed& seen) { ExpectUpdatedWithin(seen, kChanged); }},
    {"RepairOfADeletedAndAChangedFile", "plain", "repair", nullptr, Ends::kUpdated,
     InstallOutcome::kFinished,
     [](const Observed& seen) {
       ExpectUpdatedWithin(seen, {"lib/part15.bin", "lib/part16.bin"});
     }},
    {"SameVersionOverAnIntactInstallation", "plain", "intact", nullptr, Ends::kUpdated,
     InstallOutcome::kFinished,
     [](const Observed& seen) {
       // With nothing to fetch, reading the directory is the whole transfer: one suffix request
       // and at most kTail bytes.
       EXPECT_EQ(Ranges(seen), std::vector<std::string>{kSuffixRange}) << seen.log;
       EXPECT_LE(static_cast<uint64_t>(seen.bytesSent), kTail);
       EXPECT_TRUE(Contains(seen.log, "0 to fetch in 0 spans")) << seen.log;
     }},
    {"ChangedEntryInsideTheTail", "plain", "tail", nullptr, Ends::kUpdated,
     InstallOutcome::kFinished,
     [](const Observed& seen) {
       // The last entry's bytes came with the directory, or partly did.
       const std::string last = ReadFileBytes(WindowsPathOf(Fixtures() + "/plain/last.txt"));
       const EntrySpan* span = seen.layout.Find(last);
       ASSERT_NE(span, nullptr) << last;
       // First byte of the tail already received. In an archive of 1,000,000 bytes it is 934,443:
       // an entry at 940,000 needs no second request, while one at 900,000 needs 34,443 more
       // bytes.
       const uint64_t tailFirst = seen.layout.total - kTail;
       EXPECT_EQ(seen.requests.size(), span->first >= tailFirst ? 1u : 2u) << seen.log;
       EXPECT_LE(static_cast<uint64_t>(seen.bytesSent),
                 kTail + (span->first >= tailFirst ? 0 : tailFirst - span->first));
       // The plan counts the entry as one to fetch even if its bytes came with the tail.
       EXPECT_TRUE(Contains(seen.log, "1 to fetch in 1 spans")) << seen.log;
     }},
    {"MostOfTheArchiveChanged", "plain", "sparse", nullptr, Ends::kWhole,
     InstallOutcome::kFinished,
     [](const Observed& seen) {
       EXPECT_TRUE(Contains(seen.log, "spans or half the archive; the whole archive follows"))
           << seen.log;
       // The directory, then the whole archive.
       EXPECT_EQ(Ranges(seen), (std::vector<std::string>{kSuffixRange, ""}));
     }},
    {"RangesIgnoredKeepTheWholeAnswer", "plain", "earlier",
     [](kit::Route& r, const Layout&) { r.range = "ignore"; }, Ends::kWhole,
     InstallOutcome::kFinished,
     [](const Observed& seen) {
       EXPECT_EQ(seen.requests.size(), 1u);
       // The whole answer to the first request is kept and used; an exact match shows that nothing
       // was sent twice.
       EXPECT_EQ(static_cast<uint64_t>(seen.bytesSent), seen.layout.total);
       EXPECT_TRUE(Contains(seen.log, "update  whole archive  ")) << seen.log;
     }},
    {"SuffixRangesRefused", "plain", "earlier",
     [](kit::Route& r, const Layout&) { r.refuseSuffix = true; }, Ends::kUpdated,
     InstallOutcome::kFinished,
     [](const Observed& seen) {
       const std::vector<std::string> ranges = Ranges(seen);
       ASSERT_GE(ranges.size(), 3u);
       EXPECT_EQ(ranges[0], kSuffixRange);
       // A single byte is enough to learn the total from Content-Range. The tail is then asked by
       // position: for 1,000,000 bytes, 934443-999999.
       EXPECT_EQ(ranges[1], "bytes=0-0");
       EXPECT_EQ(ranges[2], "bytes=" + std::to_string(seen.layout.total - kTail) + "-" +
                                std::to_string(seen.layout.total - 1));
       EXPECT_TRUE(Contains(seen.log, "update  range  bytes=-65557: HTTP 416, 0 bytes, refused"))
           << seen.log;
       EXPECT_TRUE(Contains(seen.log, "update  done")) << seen.log;
       // One more request than usual is possible, because the refused suffix is followed by two
       // others.
       EXPECT_LE(seen.requests.size(), 3 + kChanged.size());
     }},
    {"SeveralRangesRefused", "plain", "earlier",
     [](kit::Route& r, const Layout&) { r.refuseMultiple = true; }, Ends::kUpdated,
     InstallOutcome::kFinished, [](const Observed& seen) { ExpectUpdatedWithin(seen, kChanged); }},
    {"WrongContentRangeOnASpan", "plain", "earlier",
     [](kit::Route& r, const Layout&) {
       r.range = "wrong_start";
       // The directory must still arrive properly, so the fault begins with the second request,
       // the first span.
       r.rangeFrom = 2;
     },
     Ends::kWhole, InstallOutcome::kFinished,
     [](const Observed& seen) {
       EXPECT_TRUE(Contains(seen.log, "update  fallback  a part was not answered exactly as asked"))
           << seen.log;
       // The tail, the wrongly answered span, then the whole archive: one wrong part ends the
       // update without another try.
       ASSERT_EQ(seen.requests.size(), 3u);
       EXPECT_EQ(seen.requests[2].Header("Range"), "");
     }},
    {"ArchiveReplacedBetweenRequests", "plain", "earlier",
     [](kit::Route& r, const Layout&) { r.changeFrom = 2; }, Ends::kUntouched,
     InstallOutcome::kUnpackFailed,
     [](const Observed& seen) {
       // The second entity answers the span whole; the update ends and the
       // whole download brings an archive that is not one: nothing mixed.
       EXPECT_TRUE(Contains(seen.log, "update  fallback  the server sent the whole archive"))
           << seen.log;
       ASSERT_EQ(seen.requests.size(), 3u);
     }},
    {"SpanCutOnce", "plain", "earlier",
     [](kit::Route& r, const Layout& layout) {
       // A position in the archive, not in the span. If the first changed entry starts at 300000,
       // the cut is at 320000 and the next request must begin with "bytes=320000-".
       r.cuts = std::to_string(FirstChanged(layout).first + 20000);
     },
     Ends::kUpdated, InstallOutcome::kFinished,
     [](const Observed& seen) {
       const uint64_t cut = FirstChanged(seen.layout).first + 20000;
       const std::vector<std::string> ranges = Ranges(seen);
       EXPECT_NE(std::find_if(ranges.begin(), ranges.end(),
                              [&](const std::string& r) {
                                // The dash after the number keeps 320000 from matching 3200001.
                                return r.rfind("bytes=" + std::to_string(cut) + "-", 0) == 0;
                              }),
                 ranges.end())
           << seen.log;
       EXPECT_TRUE(Contains(seen.log, "update  done")) << seen.log;
     }},
    {"WholeArchiveAsked", "plain", "earlier", nullptr, Ends::kWhole, InstallOutcome::kFinished,
     [](const Observed& seen) {
       // Not even the directory is asked for first: a single request without a Range header.
       EXPECT_EQ(Ranges(seen), std::vector<std::string>{""});
       EXPECT_FALSE(Contains(seen.log, "update  ")) << seen.log;
     },
     nullptr, true},
    {"StopDuringTheFetch", "plain", "earlier",
     [](kit::Route& r, const Layout& layout) { r.stallAt = FirstChanged(layout).first + 1000; },
     Ends::kUntouched, InstallOutcome::kCancelled, nullptr,
     [](::Install& install) {
       // Once the first span has been asked for, it stalls; then the stop.
       const ULONGLONG end = GetTickCount64() + 60000;
       while (kit::Requests(kArchivePath).size() < 2 && GetTickCount64() < end) Sleep(50);
       // The second request has only been seen by the server; this pause lets the transfer run
       // into the stall before the stop.
       Sleep(300);
       install.Cancel();
     }},
};

// An installed file that another program holds without read sharing is
// fetched instead of copied; the update goes on.
TEST_F(RangeUpdateTest, InstalledFileHeldWithoutReadSharingIsFetched) {
  Install("plain", "earlier");
  ASSERT_TRUE(kit::SetRoute(kArchivePath, ArchiveRoute("plain")));
  ASSERT_TRUE(runLog.Open(temp / "run.log"));
  const std::string held = ProductFolder() + "\\lib\\part01.bin";
  // Share mode 0 makes other attempts to open the file fail, so the update cannot read it for
  // copying.
  win::UniqueHandle holder(CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(holder.valid());
  // Let go once the copies are done, before the switch moves the folder.
  const InstallOutcome outcome = RunInstallation(nullptr, [&](const std::string& point) {
    // The holder is captured by reference and outlives the run. Letting go here also lets the
    // snapshot below read the file.
    if (point == "fetch:0") holder.reset();
  });

  const std::string log = ReadFileBytes(temp / "run.log");
  EXPECT_EQ(outcome, InstallOutcome::kFinished) << log;
  EXPECT_EQ(Snapshot(ProductFolder()), Expected("plain"));
  const Layout layout = LayoutOf(ReadFileBytes(WindowsPathOf(Fixtures() + "/plain/new.zip")));
  const EntrySpan* span = layout.Find("lib/part01.bin");
  ASSERT_NE(span, nullptr);
  bool asked = false;
  for (const kit::Request& r : kit::Requests(kArchivePath)) {
    const std::string range = r.Header("Range");
    const size_t dash = range.find('-');
    // Skips requests without a closed range. A suffix range has no first number, and std::stoull
    // throws on an empty string.
    if (range.rfind("bytes=", 0) != 0 || dash == 6 || dash == std::string::npos) continue;
    const uint64_t first = std::stoull(range.substr(6, dash - 6));
    const uint64_t last = std::stoull(range.substr(dash + 1));
    // The entry may lie within a larger merged span, so covering it is enough. Range ends are
    // inclusive: an entry at 500-900 needs a last position of at least 899.
    asked = asked || (first <= span->first && span->end - 1 <= last);
  }
  EXPECT_TRUE(asked) << log;
  EXPECT_TRUE(Contains(log, "update  done")) << log;
}

// A run killed while it fetches: the next start finds the earlier
// installation whole, and the run after it updates.
TEST_F(RangeUpdateTest, KillDuringTheFetchThenTheNextStart) {
  Install("plain", "earlier");
  ASSERT_TRUE(kit::SetRoute(kArchivePath, ArchiveRoute("plain")));
  // The run happens in a child process that ends at the named point, so none of its own cleanup
  // follows.
  ASSERT_TRUE(EndsAtKillPoint(KILL_POINT_CHILD, base.path(), "fetch:0"))
      << "the run did not pass fetch:0";
  // Shows that the kill left something behind; otherwise the recovery below would have nothing to
  // undo.
  EXPECT_TRUE(FileExists(StagingFolder()));

  // Recovery comes before the next run and must take away the staging folder and temporary files
  // while leaving the installed files and the registry as they were.
  EXPECT_EQ(RecoverInterruptedInstallation(base.path()), RecoveryResult::kUndone);
  EXPECT_EQ(Snapshot(ProductFolder()), earlier);
  EXPECT_EQ(ReadValue(ProductRegistryKey(), "Version"), "1.0.0");
  EXPECT_FALSE(FileExists(StagingFolder()));
  EXPECT_TRUE(TempFiles().empty());

  // The same route then serves a full update, which shows that recovery left nothing that blocks
  // it.
  EXPECT_EQ(RunInstallation(), InstallOutcome::kFinished);
  EXPECT_EQ(Snapshot(ProductFolder()), Expected("plain"));
  EXPECT_EQ(ReadValue(ProductRegistryKey(), "Version"), "2.0.0");
}

INSTANTIATE_TEST_SUITE_P(Rows, RangeUpdateTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<UpdateRow>& info) {
                           // Labels become parts of test names, so they must be unique and hold
                           // only letters, digits or underscores.
                           return std::string(info.param.label);
                         });

}  // namespace
