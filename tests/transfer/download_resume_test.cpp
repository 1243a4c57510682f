// Downloads whose body ends early, against a server that cuts, stalls,
// changes or mishandles ranges at chosen bytes.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "net/download_file.h"
#include "tests/support/service_kit.h"
#include "tests/support/temp_dir.h"
#include "win/cancel_signal.h"
#include "win/unique_handle.h"

namespace {

constexpr long long kSize = 1000000;
constexpr long long kCut = 400000;
// What may travel beyond the file itself when a transfer is cut: the
// pieces in flight at the cut.
constexpr long long kSlackBytes = 256 * 1024;
// What the kit's overlong 206 answers carry beyond their range.
constexpr long long kOverlongBytes = 10000;
const char kPath[] = "/resume.zip";
const char kTag[] = "\"v1\"";
const char kDate[] = "Tue, 15 Dec 2026 10:00:00 GMT";
const char kLaterDate[] = "Wed, 16 Dec 2026 10:00:00 GMT";

enum class Body { kWhole, kChanged, kFirstPart };

struct ResumeRow {
  const char* label;
  kit::Route route;  // mode, size and path filled in by the test
  ResumeLimits limits;
  DownloadResult result;
  Body body;
  size_t requests;           // to the path, the first one included
  long long mostBytesSent;   // by the server over all requests
  const char* errorText;     // "" when the download completes
};

void PrintTo(const ResumeRow& row, std::ostream* os) { *os << row.label; }

kit::Route Entity(const char* cuts, const char* range = "", const char* etag = "v1") {
  kit::Route r;
  r.etag = etag;
  r.cuts = cuts;
  r.range = range;
  return r;
}

// An entity named only by its Last-Modified date.
kit::Route Dated(const char* cuts, const char* range = "") {
  kit::Route r = Entity(cuts, range, "");
  r.lastModified = kDate;
  return r;
}

// From the second request on another entity, named only by a later date.
kit::Route Redated(bool ignoresIfRange) {
  kit::Route r = Dated("400000");
  r.changes = true;
  r.changedLastModified = kLaterDate;
  r.ignoresIfRange = ignoresIfRange;
  return r;
}

ResumeLimits FastLimits(long stallSeconds = 20) {
  ResumeLimits limits;
  limits.pauseMs = 100;
  limits.stallSeconds = stallSeconds;
  return limits;
}

const char kRecvError[] = "Failure when receiving data from the peer";

const ResumeRow kRows[] = {
    {"cut once, resumed", Entity("400000"), FastLimits(), DownloadResult::kCompleted,
     Body::kWhole, 2, kSize + kSlackBytes, ""},
    {"cut three times, resumed each time", Entity("200000,500000,800000"), FastLimits(),
     DownloadResult::kCompleted, Body::kWhole, 4, kSize + kSlackBytes, ""},
    {"cut more often than resumptions are allowed",
     Entity("100000,200000,300000,400000,500000,600000"), FastLimits(),
     DownloadResult::kFailed, Body::kFirstPart, 6, kSize, kRecvError},
    {"no range support: the whole body again", Entity("400000", "ignore"), FastLimits(),
     DownloadResult::kCompleted, Body::kWhole, 2, kSize + kCut + kSlackBytes, ""},
    {"wrong first byte in Content-Range: refused", Entity("400000", "wrong_start"),
     FastLimits(), DownloadResult::kFailed, Body::kFirstPart, 2, kSize, kRecvError},
    {"wrong total in Content-Range: refused", Entity("400000", "wrong_total"), FastLimits(),
     DownloadResult::kFailed, Body::kFirstPart, 2, kSize, kRecvError},
    {"no validator: not resumed", Entity("400000", "", ""), FastLimits(),
     DownloadResult::kFailed, Body::kFirstPart, 1, kSize, kRecvError},
    {"stalled, resumed", [] { kit::Route r = Entity(""); r.stallAt = kCut; return r; }(),
     FastLimits(2), DownloadResult::kCompleted, Body::kWhole, 2, kSize + kSlackBytes, ""},
    {"cut at the same byte every time: bounded",
     [] { kit::Route r = Entity(""); r.cutAlways = kCut; return r; }(), FastLimits(),
     DownloadResult::kFailed, Body::kFirstPart, 2, kSize, kRecvError},
    {"entity changed between requests: the whole new body",
     [] { kit::Route r = Entity("400000"); r.changes = true; return r; }(), FastLimits(),
     DownloadResult::kCompleted, Body::kChanged, 2, kSize + kCut + kSlackBytes, ""},
    {"only Last-Modified: resumed with it", Dated("400000"), FastLimits(),
     DownloadResult::kCompleted, Body::kWhole, 2, kSize + kSlackBytes, ""},
    {"206 longer than its Content-Range: refused", Entity("400000", "overlong"), FastLimits(),
     DownloadResult::kFailed, Body::kFirstPart, 2, kSize + kOverlongBytes, kRecvError},
    {"206 longer than its Content-Range without Content-Length: refused",
     Entity("400000", "overlong_unsized"), FastLimits(), DownloadResult::kFailed,
     Body::kFirstPart, 2, kSize + kOverlongBytes, kRecvError},
    {"206 without Content-Length cut at its last byte: complete", Entity("400000", "unsized"),
     FastLimits(), DownloadResult::kCompleted, Body::kWhole, 2, kSize, ""},
    {"changed entity with a new Last-Modified: the whole new body", Redated(false),
     FastLimits(), DownloadResult::kCompleted, Body::kChanged, 2, kSize + kCut + kSlackBytes,
     ""},
    {"changed entity with a new Last-Modified, If-Range ignored: refused", Redated(true),
     FastLimits(), DownloadResult::kFailed, Body::kFirstPart, 2, kSize, kRecvError},
    {"206 naming no ETag: refused", Entity("400000", "unnamed"), FastLimits(),
     DownloadResult::kFailed, Body::kFirstPart, 2, kSize, kRecvError},
    {"206 naming no Last-Modified: refused", Dated("400000", "unnamed"), FastLimits(),
     DownloadResult::kFailed, Body::kFirstPart, 2, kSize, kRecvError},
};

class DownloadResumeTest : public ::testing::TestWithParam<ResumeRow> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kit::Reset());
    control.onPercent = [this](int percent) { progress.push_back(percent); };
    control.onResumption = [this](const ResumptionNote& note) { notes.push_back(note); };
  }

  DownloadResult Download(const std::string& url, const ResumeLimits& limits) {
    win::UniqueHandle file(CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_TRUE(file.valid()) << target;
    return DownloadFile(url, file.get(), errorText, control, &facts, limits);
  }

  void ExpectProgressNeverGoesBack() {
    for (size_t i = 1; i < progress.size(); ++i) {
      EXPECT_GE(progress[i], progress[i - 1]) << "at report " << i;
    }
  }

  TempDir dir;
  const std::string target = dir / "a.zip";
  std::string errorText = "download error";
  TransferControl control;
  DownloadFacts facts;
  std::vector<int> progress;
  std::vector<ResumptionNote> notes;
};

TEST_P(DownloadResumeTest, CompletesOnlyWithTheWholeOfOneFile) {
  const ResumeRow& row = GetParam();
  kit::Route route = row.route;
  route.mode = "entity";
  route.size = kSize;
  ASSERT_TRUE(kit::SetRoute(kPath, route));

  EXPECT_EQ(Download(kit::Url("https", kPath), row.limits), row.result);

  const std::string file = ReadFileBytes(target);
  switch (row.body) {
    case Body::kWhole: EXPECT_TRUE(file == kit::PatternBytes(kSize)); break;
    case Body::kChanged: EXPECT_TRUE(file == kit::ChangedPatternBytes(kSize)); break;
    case Body::kFirstPart:
      // Whatever arrived, all from the first answer: nothing spliced on.
      EXPECT_LE(file.size(), static_cast<size_t>(kSize));
      EXPECT_TRUE(file == kit::PatternBytes(file.size()));
      EXPECT_LT(file.size(), static_cast<size_t>(kSize));
      break;
  }
  EXPECT_EQ(errorText, *row.errorText ? row.errorText : "download error");
  const std::vector<kit::Request> requests = kit::Requests(kPath);
  EXPECT_EQ(requests.size(), row.requests);
  for (const kit::Request& request : requests) {
    const std::string range = request.Header("Range");
    if (range.empty()) continue;
    EXPECT_LT(std::stoll(range.substr(std::string("bytes=").size())), kSize)
        << "asked beyond the total: " << range;
  }
  EXPECT_LE(kit::BytesSent(kPath), row.mostBytesSent);
  EXPECT_EQ(notes.size(), requests.size() - 1);
  EXPECT_EQ(facts.resumptions, static_cast<int>(requests.size() - 1));
  ExpectProgressNeverGoesBack();
  if (row.result == DownloadResult::kCompleted) {
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, DownloadResumeTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<ResumeRow>& info) {
                           std::string name = info.param.label;
                           for (char& c : name) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// The rest is asked for at the address the transfer reached, from the byte
// it reached, for the version it began with.
TEST_F(DownloadResumeTest, AsksTheReachedAddressForTheRestOfTheSameVersion) {
  kit::Route route = Entity("400000");
  route.mode = "entity";
  route.size = kSize;
  ASSERT_TRUE(kit::SetRoute(kPath, route));
  kit::Route hop;
  hop.mode = "redirect";
  hop.location = kit::Url("https", kPath);
  ASSERT_TRUE(kit::SetRoute("/moved.zip", hop));

  EXPECT_EQ(Download(kit::Url("https", "/moved.zip"), FastLimits()), DownloadResult::kCompleted);

  EXPECT_TRUE(ReadFileBytes(target) == kit::PatternBytes(kSize));
  EXPECT_EQ(kit::Requests("/moved.zip").size(), 1u);
  const std::vector<kit::Request> requests = kit::Requests(kPath);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Header("Range"), "");
  EXPECT_EQ(requests[1].Header("Range"), "bytes=400000-");
  EXPECT_EQ(requests[1].Header("If-Range"), kTag);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].offset, 400000u);
  EXPECT_EQ(notes[0].status, 206);
  EXPECT_EQ(notes[0].validator, kTag);
  EXPECT_EQ(facts.httpStatus, 206);
  EXPECT_EQ(facts.bytes, static_cast<uint64_t>(kSize));
}

TEST_F(DownloadResumeTest, StopDuringAResumptionEndsItPromptly) {
  kit::Route route = Entity("400000");
  route.mode = "entity";
  route.size = kSize;
  route.stallAt = kCut;  // the request for the rest gets its head, then nothing
  ASSERT_TRUE(kit::SetRoute(kPath, route));
  win::CancelSignal cancel;
  control.cancel = &cancel;
  std::chrono::steady_clock::time_point stoppedAt;
  std::thread stopper([&] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (kit::Requests(kPath).size() < 2 && std::chrono::steady_clock::now() < end) Sleep(20);
    Sleep(300);
    stoppedAt = std::chrono::steady_clock::now();
    cancel.Raise();
  });

  const DownloadResult result = Download(kit::Url("https", kPath), FastLimits());
  const auto took = std::chrono::steady_clock::now() - stoppedAt;
  stopper.join();

  EXPECT_EQ(result, DownloadResult::kCancelled);
  EXPECT_EQ(errorText, curl_easy_strerror(CURLE_ABORTED_BY_CALLBACK));
  EXPECT_EQ(kit::Requests(kPath).size(), 2u);
  EXPECT_LT(took, std::chrono::seconds(2));
}

}  // namespace
