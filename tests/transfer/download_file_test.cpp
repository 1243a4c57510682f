/*
 * Runs DownloadFile against a test service and checks its result, the error text, the bytes on
 * disk and the percentages reported. A test gives the service a route whose mode sets how the
 * answer goes out, then calls Download, which opens a new target file and hands the fixture's
 * errorText and control on. Percentages reach the progress vector through control.onPercent. For
 * cancelling, a second thread raises the signal while the test's own thread is busy in the
 * transfer.
 */
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include <thread>

#include "net/download_file.h"
#include "tests/support/service_kit.h"
#include "tests/support/temp_dir.h"
#include "win/cancel_signal.h"
#include "win/unique_handle.h"

namespace {

// Processor time (user and kernel) this thread has used so far.
double ThreadBusySeconds() {
  FILETIME created, exited, kernel, user;
  EXPECT_TRUE(GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user));
  const auto ticks = [](const FILETIME& t) {
    // A FILETIME comes as two 32-bit halves. The high one is widened before the shift, because
    // shifting a 32-bit value by 32 is undefined.
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  // FILETIME counts in units of 100 ns, so ten million make a second.
  constexpr double kTicksPerSecond = 1e7;
  return static_cast<double>(ticks(kernel) + ticks(user)) / kTicksPerSecond;
}

class DownloadFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kit::Reset());
    control.onPercent = [this](int percent) { progress.push_back(percent); };
  }

  // Downloads into a new file at `target`, closed again before returning.
  DownloadResult Download(const std::string& url, const std::string& target) {
    // CREATE_NEW fails on an existing file, so each download within a test needs a target name of
    // its own. Share mode 0 shuts out other opens while the handle lives, so the content can be
    // read only after Download has returned.
    win::UniqueHandle file(CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    // ASSERT_TRUE cannot be used in a function that returns a value, hence EXPECT_TRUE.
    EXPECT_TRUE(file.valid()) << target;
    return DownloadFile(url, file.get(), errorText, control);
  }

  // Downloads from a server that sends headers and then nothing, raising the
  // stop signal after `stopAfterMs`.
  DownloadResult DownloadFromStalledServer(DWORD stopAfterMs) {
    kit::Route r;
    r.size = 400000;
    r.mode = "stall";
    EXPECT_TRUE(kit::SetRoute("/stall.zip", r));
    win::CancelSignal cancel;
    control.cancel = &cancel;
    // Download blocks this thread until the transfer ends, so the signal has to come from another
    // one.
    std::thread stopper([&cancel, stopAfterMs] {
      Sleep(stopAfterMs);
      cancel.Raise();
    });
    const DownloadResult result = Download(kit::Url("https", "/stall.zip"), dir / "s.zip");
    // Joined before the locals go: the thread uses cancel by reference, and destroying a joinable
    // std::thread ends the program.
    stopper.join();
    // The signal is a local of this function, so control must not keep pointing at it.
    control.cancel = nullptr;
    return result;
  }

  TempDir dir;
  // Starts with a known text, so a test can tell whether a download changed it.
  std::string errorText = "download error";
  TransferControl control;
  std::vector<int> progress;
};

TEST_F(DownloadFileTest, CompleteDownloadIsWrittenAndReportsItsPercentage) {
  kit::Route r;
  r.size = 3 * 1024 * 1024;
  r.mode = "chunked_slow";
  r.rate = 512 * 1024;
  ASSERT_TRUE(kit::SetRoute("/products/a.zip", r));

  ASSERT_EQ(Download(kit::Url("https", "/products/a.zip"), dir / "a.zip"),
            DownloadResult::kCompleted);
  EXPECT_EQ(errorText, "download error");  // left untouched on success
  EXPECT_EQ(ReadFileBytes(dir / "a.zip"), kit::PatternBytes(r.size));

  // Two reports at least, so that the first and the last can differ in the checks below.
  ASSERT_GE(progress.size(), 2u);
  for (size_t i = 0; i < progress.size(); ++i) {
    EXPECT_GE(progress[i], 0);
    EXPECT_LE(progress[i], 100);
    if (i) {
      // Repeats are allowed, steps back are not: 40, 40, 41 passes and 41, 40 fails.
      EXPECT_GE(progress[i], progress[i - 1]);
    }
  }
  EXPECT_EQ(progress.back(), 100);
  EXPECT_LT(progress.front(), 100);  // seen while the body was still arriving
}

// An HTTP error status does not fail the download: the 404 page ends up in the target file with
// kCompleted. A caller cannot tell it from the wanted file by the result.
TEST_F(DownloadFileTest, ErrorPageIsSavedAsACompleteDownload) {
  ASSERT_EQ(Download(kit::Url("https", "/nothing-here.zip"), dir / "page.zip"),
            DownloadResult::kCompleted);
  const std::string page = ReadFileBytes(dir / "page.zip");
  EXPECT_NE(page.find("404 Not Found"), std::string::npos);
  EXPECT_EQ(errorText, "download error");
}

TEST_F(DownloadFileTest, BrokenTransferFailsWithTheLibraryText) {
  kit::Route r;
  r.size = 200000;
  r.mode = "close_mid";
  ASSERT_TRUE(kit::SetRoute("/cut.zip", r));

  EXPECT_EQ(Download(kit::Url("https", "/cut.zip"), dir / "cut.zip"), DownloadResult::kFailed);
  // A TLS connection cut without close_notify is a receive error to the library.
  EXPECT_EQ(errorText, curl_easy_strerror(CURLE_RECV_ERROR));
  // Half of the 200000 bytes arrived before the cut and stay in the file, so after kFailed the
  // target may hold a partial body.
  EXPECT_EQ(ReadFileBytes(dir / "cut.zip"), kit::PatternBytes(100000));
}

TEST_F(DownloadFileTest, TargetThatCannotBeWrittenGivesTheWriteError) {
  kit::Route r;
  r.size = 1000;
  ASSERT_TRUE(kit::SetRoute("/a.zip", r));
  ASSERT_TRUE(WriteFileBytes(dir / "read-only.zip", ""));
  // Writing through a handle opened with GENERIC_READ is denied. Download always opens for
  // writing, so this test calls DownloadFile directly.
  win::UniqueHandle readOnly(CreateFileA((dir / "read-only.zip").c_str(), GENERIC_READ, 0, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(readOnly.valid());

  EXPECT_EQ(DownloadFile(kit::Url("https", "/a.zip"), readOnly.get(), errorText, control),
            DownloadResult::kFailed);
  EXPECT_EQ(errorText, "Failed writing received data to disk/application");
}

TEST_F(DownloadFileTest, EmptyBodyWritesNothing) {
  ASSERT_TRUE(kit::SetRoute("/empty.zip", kit::Route{}));
  EXPECT_EQ(Download(kit::Url("https", "/empty.zip"), dir / "empty.zip"),
            DownloadResult::kCompleted);
  EXPECT_EQ(ReadFileBytes(dir / "empty.zip"), "");
  // With an empty body no percentage is reported, not even a final 100.
  EXPECT_TRUE(progress.empty());
}

TEST_F(DownloadFileTest, RaisedSignalStopsAStalledTransferPromptly) {
  const auto start = std::chrono::steady_clock::now();
  // The signal goes up after 500 ms, which leaves 3.5 s of the limit below for the reaction.
  const DownloadResult result = DownloadFromStalledServer(500);
  const auto took = std::chrono::steady_clock::now() - start;

  EXPECT_EQ(result, DownloadResult::kCancelled);
  // A cancelled transfer sets the error text too, so only the result tells it apart from a
  // failure.
  EXPECT_EQ(errorText, curl_easy_strerror(CURLE_ABORTED_BY_CALLBACK));
  // Well before the 60 s that a stalled server is otherwise given, pause included.
  EXPECT_LT(took, std::chrono::seconds(4));
}

// The transfer is driven again at once only while data arrives; a server
// that sends nothing must be waited on, not asked over and over.
TEST_F(DownloadFileTest, StalledTransferWaitsInsteadOfSpinning) {
  constexpr DWORD kStallMs = 2000;
  // Share of one processor: 0.2 of 2000 ms allows 0.4 s of busy time, connection setup included. A
  // loop that never waited would use close to the full 2 s.
  constexpr double kMostBusyShare = 0.2;
  // Counts the calling thread alone, so the stopper thread does not add to the figure.
  const double busyBefore = ThreadBusySeconds();
  EXPECT_EQ(DownloadFromStalledServer(kStallMs), DownloadResult::kCancelled);
  EXPECT_LT(ThreadBusySeconds() - busyBefore, kMostBusyShare * kStallMs / 1000.0);
}

TEST_F(DownloadFileTest, NoTotalSizeMeansNoPercentages) {
  kit::Route r;
  r.size = 100000;
  r.mode = "no_length";
  ASSERT_TRUE(kit::SetRoute("/nolen.zip", r));
  // A missing length costs only the percentages; the body still arrives whole and counts as
  // complete.
  EXPECT_EQ(Download(kit::Url("https", "/nolen.zip"), dir / "nolen.zip"),
            DownloadResult::kCompleted);
  EXPECT_EQ(ReadFileBytes(dir / "nolen.zip").size(), 100000u);
  EXPECT_TRUE(progress.empty());
}

TEST_F(DownloadFileTest, RedirectsAreFollowedButNeverOffHttps) {
  kit::Route target;
  target.size = 5000;
  ASSERT_TRUE(kit::SetRoute("/real.zip", target));
  // A redirect may go up from http to https or stay on the same scheme, but one that leaves https
  // fails, whether it leads to http or to a local file.
  const struct {
    const char* from;       // listener of the first address
    const char* location;   // where it redirects
    DownloadResult result;
  } cases[] = {
      {"http", "https", DownloadResult::kCompleted},
      {"http", "http", DownloadResult::kCompleted},
      {"https", "https", DownloadResult::kCompleted},
      {"https", "http", DownloadResult::kFailed},
      {"https", "file", DownloadResult::kFailed},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string label = std::string(c.from) + " -> " + c.location;
    SCOPED_TRACE(label);
    kit::Route hop;
    hop.mode = "redirect";
    hop.location = std::string(c.location) == "file" ? std::string("file:///etc/passwd")
                                                     : kit::Url(c.location, "/real.zip");
    ASSERT_TRUE(kit::SetRoute("/moved.zip", hop));
    // Download refuses an existing target, so each case gets a fresh name: m0.zip, m1.zip and so
    // on.
    const std::string file = dir / ("m" + std::to_string(n++) + ".zip");
    EXPECT_EQ(Download(kit::Url(c.from, "/moved.zip"), file), c.result);
    // After a refused redirect the file must be empty: nothing from either address was written.
    EXPECT_EQ(ReadFileBytes(file), c.result == DownloadResult::kCompleted
                                       ? kit::PatternBytes(5000)
                                       : std::string());
  }
}

TEST_F(DownloadFileTest, EndlessRedirectsStop) {
  kit::Route hop;
  hop.mode = "redirect";
  // A relative location keeps the loop on the same https listener, so it is the redirect limit
  // that ends it and not the rule about leaving https.
  hop.location = "/loop.zip";
  ASSERT_TRUE(kit::SetRoute("/loop.zip", hop));
  EXPECT_EQ(Download(kit::Url("https", "/loop.zip"), dir / "l.zip"), DownloadResult::kFailed);
  EXPECT_EQ(errorText, curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS));
  // One first request and ten followed redirects make 11.
  EXPECT_LE(kit::Requests("/loop.zip").size(), 11u);
}

TEST_F(DownloadFileTest, UntrustedOrMisnamedServersAreRefused) {
  kit::Route r;
  r.size = 1000;
  ASSERT_TRUE(kit::SetRoute("/a.zip", r));
  for (const char* listener : {"rogue", "wronghost"}) {
    SCOPED_TRACE(listener);
    // Set back for each listener; otherwise the text left by the first would satisfy the check for
    // the second.
    errorText = "download error";
    const std::string target = dir / (std::string(listener) + ".zip");
    EXPECT_EQ(Download(kit::Url(listener, "/a.zip"), target), DownloadResult::kFailed);
    EXPECT_EQ(errorText, curl_easy_strerror(CURLE_PEER_FAILED_VERIFICATION));
    // The certificate check comes before the request is sent, so no part of the body can reach the
    // file.
    EXPECT_EQ(ReadFileBytes(target), "");
  }
}

TEST_F(DownloadFileTest, AlwaysPausesOneSecondEvenWhenFailingAtOnce) {
  const auto start = std::chrono::steady_clock::now();
  // Port 1 on loopback: nothing listens, the connection is refused at once.
  EXPECT_EQ(Download("https://127.0.0.1:1/a.zip", dir / "x.zip"), DownloadResult::kFailed);
  EXPECT_EQ(errorText, curl_easy_strerror(CURLE_COULDNT_CONNECT));
  // The refused connection itself takes next to no time, so the full second has to come from
  // DownloadFile.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

}  // namespace
