/*
 * Sends requests with PerformRequest to a test service and checks both ends: the returned code and
 * the answer record here, and the method, headers and body the service saw. Post prepares a
 * request tied to the fixture's answer and stored members; a test then changes the fields it is
 * about. TearDown releases the answer.
 */
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "net/http_transfer.h"
#include "tests/support/service_kit.h"
#include "tests/support/temp_dir.h"

namespace {

class PerformRequestTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kit::Reset()); }
  // Runs even when an ASSERT has ended the test early. It also runs after tests whose answer
  // stayed empty, so ReleaseResponse has to accept such a record.
  void TearDown() override { ReleaseResponse(answer); }

  HttpRequest Post(const std::string& path, const std::string& body) {
    HttpRequest r{"POST", kit::Url("https", path), answer};
    // Kept in the fixture because the argument is often a temporary, gone by the time the request
    // is performed.
    stored = body;
    r.body = stored.data();
    r.bodyLength = static_cast<int32_t>(stored.size());
    r.timeoutSeconds = 10;
    return r;
  }

  HttpResponse answer;
  std::string stored;
};

TEST_F(PerformRequestTest, PostsAFormBodyAndCollectsTheAnswer) {
  kit::Route r;
  r.body = "{\"code\":0,\"x\":1}";
  ASSERT_TRUE(kit::SetRoute("/form", r));

  ASSERT_EQ(PerformRequest(Post("/form", "a=1&b=two words")), 0);
  EXPECT_EQ(ResponseText(answer), r.body);
  EXPECT_EQ(answer.capacity, kResponseCapacity);

  auto seen = kit::Requests("/form");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  // The body goes out as given: the blank in "two words" is not form-encoded.
  EXPECT_EQ(seen[0].body, "a=1&b=two words");
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(seen[0].Header("User-Agent"), "");
}

TEST_F(PerformRequestTest, OnlyExactPostSpellingsSendABody) {
  // Of these spellings only "POST" and "post" send the body. "Post" and the empty string end as
  // GET, and the body set by Post is left out.
  const struct {
    const char* method;
    const char* seenAs;
  } cases[] = {{"POST", "POST"}, {"post", "POST"}, {"Post", "GET"}, {"GET", "GET"}, {"", "GET"}};
  ASSERT_TRUE(kit::SetRoute("/m", kit::Route{}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // Drops the requests recorded in earlier passes, so that exactly one is seen in each.
    ASSERT_TRUE(kit::Reset());
    HttpRequest request = Post("/m", "k=v");
    request.method = c.method;
    EXPECT_EQ(PerformRequest(request), 0);
    auto seen = kit::Requests("/m");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, c.seenAs);
    EXPECT_EQ(seen[0].body, std::string(c.seenAs) == "POST" ? "k=v" : "");
  }
}

TEST_F(PerformRequestTest, KeepsAtMostTheBufferOfAnOverlongAnswer) {
  kit::Route r;
  r.size = 300000;
  ASSERT_TRUE(kit::SetRoute("/big", r));
  // An answer larger than the buffer is no error: the code is still 0 and the surplus is dropped.
  ASSERT_EQ(PerformRequest(Post("/big", "x=1")), 0);
  // The exact length is left open, since it can depend on the sizes of the pieces libcurl
  // delivers.
  EXPECT_GT(answer.length, 0);
  EXPECT_LE(answer.length, kResponseCapacity);
  EXPECT_EQ(answer.capacity, kResponseCapacity);
  // The pieces that fit are the first ones, in order.
  const std::string prefix(answer.data, 1000);
  EXPECT_EQ(prefix, kit::PatternBytes(1000));
}

TEST_F(PerformRequestTest, EmptyAnswerLeavesTheRecordEmpty) {
  ASSERT_TRUE(kit::SetRoute("/empty", kit::Route{}));
  ASSERT_EQ(PerformRequest(Post("/empty", "x=1")), 0);
  // Without a body there is no buffer at all, so code that reads data must allow for null.
  EXPECT_EQ(answer.data, nullptr);
  EXPECT_EQ(answer.length, 0);
  EXPECT_EQ(answer.capacity, 0);
}

TEST_F(PerformRequestTest, SendsTheNonEmptyHeaderLinesInOrder) {
  ASSERT_TRUE(kit::SetRoute("/h", kit::Route{}));
  HttpRequest request = Post("/h", "x=1");
  request.headerLines = {"X-First: 1", "", "X-Second: two"};
  ASSERT_EQ(PerformRequest(request), 0);
  auto seen = kit::Requests("/h");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Header("X-First"), "1");
  EXPECT_EQ(seen[0].Header("X-Second"), "two");
  // The headers are searched as one text, so a smaller position means sent earlier.
  EXPECT_LT(seen[0].headers.find("X-First"), seen[0].headers.find("X-Second"));
}

TEST_F(PerformRequestTest, SendsCookiesFromANamedFile) {
  TempDir dir;
  // A line in the Netscape cookie format, fields split by tabs. The expiry of 0 marks a session
  // cookie, so the line does not go stale.
  ASSERT_TRUE(WriteFileBytes(dir / "cookies.txt",
                             "127.0.0.1\tFALSE\t/\tFALSE\t0\tsession\tabc123\n"));
  ASSERT_TRUE(kit::SetRoute("/c", kit::Route{}));
  HttpRequest request = Post("/c", "x=1");
  request.cookieFile = dir / "cookies.txt";
  ASSERT_EQ(PerformRequest(request), 0);
  auto seen = kit::Requests("/c");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Header("Cookie"), "session=abc123");
}

TEST_F(PerformRequestTest, TimeOutBoundsAStalledService) {
  kit::Route r;
  r.mode = "stall";
  ASSERT_TRUE(kit::SetRoute("/stall", r));
  HttpRequest request = Post("/stall", "x=1");
  request.timeoutSeconds = 2;
  const ULONGLONG start = GetTickCount64();
  EXPECT_EQ(PerformRequest(request), CURLE_OPERATION_TIMEDOUT);
  const ULONGLONG took = GetTickCount64() - start;
  // A little under 2000 ms, because GetTickCount64 advances in steps of some 10 to 16 ms and may
  // show slightly less than the time passed.
  EXPECT_GE(took, 1900u);
  EXPECT_LT(took, 6000u);
}

TEST_F(PerformRequestTest, RefusesUntrustedServers) {
  ASSERT_TRUE(kit::SetRoute("/t", kit::Route{}));
  for (const char* listener : {"rogue", "wronghost"}) {
    SCOPED_TRACE(listener);
    HttpRequest request = Post("/t", "x=1");
    // Post builds an address on the "https" listener, so it is replaced afterwards.
    request.address = kit::Url(listener, "/t");
    EXPECT_EQ(PerformRequest(request), CURLE_PEER_FAILED_VERIFICATION);
  }
  // Verification fails during the handshake, before the form body could be sent.
  EXPECT_TRUE(kit::Requests("/t").empty());
}

}  // namespace
