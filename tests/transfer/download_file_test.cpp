#include <curl/curl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/install.h"
#include "engine/product_identity.h"
#include "net/http_transfer.h"
#include "tests/support/links.h"
#include "tests/support/service_kit.h"
#include "tests/support/temp_dir.h"

namespace {

class DownloadFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kit::Reset());
    Install::Instance().progressCallback = [this](int value, const std::string& text) {
      progress.push_back(value);
      texts.push_back(text);
    };
  }
  void TearDown() override { Install::Instance().progressCallback = nullptr; }

  int Download(const std::string& url, const std::string& target) {
    return DownloadFile(url, target, errorText);
  }

  TempDir dir;
  std::string errorText = "download error";
  std::vector<int> progress;
  std::vector<std::string> texts;
};

TEST_F(DownloadFileTest, CompleteDownloadIsWrittenAndReportsScaledProgress) {
  kit::Route r;
  r.size = 3 * 1024 * 1024;
  r.mode = "chunked_slow";
  r.rate = 512 * 1024;
  ASSERT_TRUE(kit::SetRoute("/products/a.zip", r));

  ASSERT_EQ(Download(kit::Url("https", "/products/a.zip"), dir / "a.zip"), 0);
  EXPECT_EQ(errorText, "download error");  // left untouched on success
  EXPECT_EQ(ReadFileBytes(dir / "a.zip"), kit::PatternBytes(r.size));

  ASSERT_GE(progress.size(), 2u);
  for (size_t i = 0; i < progress.size(); ++i) {
    EXPECT_GE(progress[i], 5);
    EXPECT_LE(progress[i], 85);
    if (i) {
      EXPECT_GE(progress[i], progress[i - 1]);
    }
    EXPECT_EQ(texts[i], "");
  }
  EXPECT_EQ(progress.back(), 85);
  EXPECT_LT(progress.front(), 85);  // seen while the body was still arriving
}

TEST_F(DownloadFileTest, ErrorPageIsSavedAsACompleteDownload) {
  ASSERT_EQ(Download(kit::Url("https", "/nothing-here.zip"), dir / "page.zip"), 0);
  const std::string page = ReadFileBytes(dir / "page.zip");
  EXPECT_NE(page.find("404 Not Found"), std::string::npos);
  EXPECT_EQ(errorText, "download error");
}

TEST_F(DownloadFileTest, BrokenTransferKeepsThePartialFileAndTheLibraryText) {
  kit::Route r;
  r.size = 200000;
  r.mode = "close_mid";
  ASSERT_TRUE(kit::SetRoute("/cut.zip", r));

  EXPECT_EQ(Download(kit::Url("https", "/cut.zip"), dir / "cut.zip"), -1);
  // A TLS connection cut without close_notify is a receive error to the library.
  EXPECT_EQ(errorText, curl_easy_strerror(CURLE_RECV_ERROR));
  const std::string part = ReadFileBytes(dir / "cut.zip");
  EXPECT_EQ(part, kit::PatternBytes(100000));
  // Closed: the file can be deleted at once.
  EXPECT_TRUE(DeleteFileA((dir / "cut.zip").c_str()));
}

TEST_F(DownloadFileTest, UnwritableTargetGivesTheWriteErrorAndNoFile) {
  kit::Route r;
  r.size = 1000;
  ASSERT_TRUE(kit::SetRoute("/a.zip", r));
  const std::string target = dir / "no-such-folder\\a.zip";

  EXPECT_EQ(Download(kit::Url("https", "/a.zip"), target), -1);
  EXPECT_EQ(errorText, curl_easy_strerror(CURLE_WRITE_ERROR));
  EXPECT_EQ(errorText, "Failed writing received data to disk/application");
  EXPECT_FALSE(FileExists(target));
}

TEST_F(DownloadFileTest, NeverWritesIntoANameThatIsTaken) {
  kit::Route r;
  r.size = 4000;
  ASSERT_TRUE(kit::SetRoute("/a.zip", r));
  ASSERT_TRUE(WriteFileBytes(dir / "victim.txt", "precious"));
  ASSERT_TRUE(MakeSymbolicLink(dir / "planted.zip", dir / "victim.txt", false));
  ASSERT_TRUE(WriteFileBytes(dir / "old.zip", "old content"));

  for (const char* name : {"planted.zip", "old.zip"}) {
    SCOPED_TRACE(name);
    errorText = "download error";
    EXPECT_EQ(Download(kit::Url("https", "/a.zip"), dir / name), -1);
    EXPECT_EQ(errorText, curl_easy_strerror(CURLE_WRITE_ERROR));
  }
  EXPECT_EQ(ReadFileBytes(dir / "victim.txt"), "precious");
  EXPECT_EQ(ReadFileBytes(dir / "old.zip"), "old content");
}

TEST_F(DownloadFileTest, EmptyBodyCreatesNoFile) {
  ASSERT_TRUE(kit::SetRoute("/empty.zip", kit::Route{}));
  EXPECT_EQ(Download(kit::Url("https", "/empty.zip"), dir / "empty.zip"), 0);
  EXPECT_EQ(GetFileAttributesA((dir / "empty.zip").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(progress.empty());
}

TEST_F(DownloadFileTest, NoTotalSizeMeansNoPercentages) {
  kit::Route r;
  r.size = 100000;
  r.mode = "no_length";
  ASSERT_TRUE(kit::SetRoute("/nolen.zip", r));
  EXPECT_EQ(Download(kit::Url("https", "/nolen.zip"), dir / "nolen.zip"), 0);
  EXPECT_EQ(ReadFileBytes(dir / "nolen.zip").size(), 100000u);
  EXPECT_TRUE(progress.empty());
}

TEST_F(DownloadFileTest, FollowsRedirectsOverHttpAndHttps) {
  kit::Route target;
  target.size = 5000;
  ASSERT_TRUE(kit::SetRoute("/real.zip", target));
  kit::Route hop;
  hop.mode = "redirect";
  hop.location = kit::Url("https", "/real.zip");
  ASSERT_TRUE(kit::SetRoute("/moved.zip", hop));

  EXPECT_EQ(Download(kit::Url("http", "/moved.zip"), dir / "m.zip"), 0);
  EXPECT_EQ(ReadFileBytes(dir / "m.zip"), kit::PatternBytes(5000));
}

TEST_F(DownloadFileTest, RedirectToAnotherProtocolIsRefused) {
  kit::Route hop;
  hop.mode = "redirect";
  hop.location = "file:///etc/passwd";
  ASSERT_TRUE(kit::SetRoute("/evil.zip", hop));
  EXPECT_EQ(Download(kit::Url("https", "/evil.zip"), dir / "e.zip"), -1);
  EXPECT_FALSE(FileExists(dir / "e.zip"));
}

TEST_F(DownloadFileTest, EndlessRedirectsStop) {
  kit::Route hop;
  hop.mode = "redirect";
  hop.location = "/loop.zip";
  ASSERT_TRUE(kit::SetRoute("/loop.zip", hop));
  EXPECT_EQ(Download(kit::Url("https", "/loop.zip"), dir / "l.zip"), -1);
  EXPECT_EQ(errorText, curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS));
  EXPECT_LE(kit::Requests("/loop.zip").size(), 11u);
}

TEST_F(DownloadFileTest, UntrustedOrMisnamedServersAreRefused) {
  kit::Route r;
  r.size = 1000;
  ASSERT_TRUE(kit::SetRoute("/a.zip", r));
  for (const char* listener : {"rogue", "wronghost"}) {
    SCOPED_TRACE(listener);
    errorText = "download error";
    const std::string target = dir / (std::string(listener) + ".zip");
    EXPECT_EQ(Download(kit::Url(listener, "/a.zip"), target), -1);
    EXPECT_EQ(errorText, curl_easy_strerror(CURLE_PEER_FAILED_VERIFICATION));
    EXPECT_FALSE(FileExists(target));
  }
}

TEST_F(DownloadFileTest, AlwaysPausesOneSecondEvenWhenFailingAtOnce) {
  const auto start = std::chrono::steady_clock::now();
  // Port 1 on loopback: nothing listens, the connection is refused at once.
  EXPECT_EQ(Download("https://127.0.0.1:1/a.zip", dir / "x.zip"), -1);
  EXPECT_EQ(errorText, curl_easy_strerror(CURLE_COULDNT_CONNECT));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

}  // namespace
