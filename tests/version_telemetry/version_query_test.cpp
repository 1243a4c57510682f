/*
 * Runs QueryVersion against a local test service and checks which answers it accepts, what it
 * sends and when it gives up. A test sets a route for the version path, calls Query and then reads
 * the fixture's address and version. Both start with recognisable old values, so an output that
 * was left alone can be told from one that was written. The route has to be set before the query,
 * because SetUp resets the kit and a path without a route gets a 404 page.
 */
#include "net/version_query.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "settings/build_settings.h"
#include "tests/support/service_kit.h"

namespace {

const std::string kPath = "/getversion";

class VersionQueryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kit::Reset()); }

  // The body goes out as given, while the mode decides how the kit delivers it. A failed assertion
  // in here marks the test as failed but returns from this helper alone.
  void Answer(const std::string& body, const std::string& mode = "normal") {
    kit::Route route;
    route.body = body;
    route.mode = mode;
    route.contentType = "application/json";
    ASSERT_TRUE(kit::SetRoute(kPath, route));
  }

  // The null argument stands where a cancel signal would go, so these queries end by an answer, a
  // failed transfer or the time limit.
  ServiceAnswer Query() { return QueryVersion(kDownloadHost, nullptr, address, version); }

  const std::string kDownloadHost = corvanta::settings::kDownloadHost;
  std::string address = "earlier address";
  std::string version = "0.0.1";
};

constexpr ServiceAnswer kAccepted = ServiceAnswer::kAccepted;
constexpr ServiceAnswer kRefused = ServiceAnswer::kRefused;

std::string ArchiveAt(const std::string& hostAndPath) { return "https://" + hostAndPath; }

TEST_F(VersionQueryTest, AnswerTable) {
  const std::string good = ArchiveAt(kDownloadHost + "/a.zip");
  const std::string host = kDownloadHost;
  // Refused rows leave the last two columns empty, and the loop does not use them. The accepted
  // form is strict about its text: a blank after the colon or quotes around the 0 turn a good
  // answer into a refusal, and 10 must not pass for 0.
  const struct {
    const char* what;
    std::string answer;
    ServiceAnswer result;
    std::string address, version;
  } cases[] = {
      {"accepted", "{\"code\":0,\"durl\":\"" + good + "\",\"newver\":\"2.5.1\"}", kAccepted, good, "2.5.1"},
      {"refused code", "{\"code\":1,\"msg\":\"x\"}", kRefused, "", ""},
      {"code 10", "{\"code\":10,\"durl\":\"" + good + "\",\"newver\":\"B\"}", kRefused, "", ""},
      {"blank before code", "{\"code\": 0,\"durl\":\"" + good + "\",\"newver\":\"B\"}", kRefused, "", ""},
      {"quoted code", "{\"code\":\"0\",\"durl\":\"" + good + "\",\"newver\":\"B\"}", kRefused, "", ""},
      {"no comma", "{\"code\":0}", kRefused, "", ""},
      {"no address", "{\"code\":0,\"newver\":\"B\"}", kRefused, "", ""},
      {"foreign host", "{\"code\":0,\"durl\":\"https://dl.example.org/a.zip\",\"newver\":\"B\"}",
       kRefused, "", ""},
      {"host as prefix of another", "{\"code\":0,\"durl\":\"https://" + host +
       ".example.org/a.zip\",\"newver\":\"B\"}", kRefused, "", ""},
      {"credentials before host", "{\"code\":0,\"durl\":\"https://x@" + host +
       "/a.zip\",\"newver\":\"B\"}", kRefused, "", ""},
      {"plain http", "{\"code\":0,\"durl\":\"http://" + host + "/a.zip\",\"newver\":\"B\"}",
       kRefused, "", ""},
      {"json escapes", "{\"code\":0,\"durl\":\"https:\\/\\/" + host + "\\/a.zip\",\"newver\":\"B\"}",
       kRefused, "", ""},
      {"host without path", "{\"code\":0,\"durl\":\"https://" + host + "\",\"newver\":\"B\"}",
       kRefused, "", ""},
      {"second address ignored", "{\"code\":0,\"durl\":\"" + good +
       "\",\"newver\":\"B\",\"durl\":\"https://dl.example.org/x.zip\"}", kAccepted, good, "B"},
      {"first address counts", "{\"code\":0,\"durl\":\"https://dl.example.org/x.zip\","
       "\"durl\":\"" + good + "\",\"newver\":\"B\"}", kRefused, "", ""},
      {"no version", "{\"code\":0,\"durl\":\"" + good + "\"}", kAccepted, good, ""},
      {"empty answer", "", kRefused, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Answer(c.answer);
    // An accepted row overwrites both outputs, so they are set again here; otherwise the next
    // refused row would compare against the values of the row before.
    address = "earlier address";
    version = "0.0.1";
    EXPECT_EQ(Query(), c.result);
    EXPECT_EQ(address, c.result == kAccepted ? c.address : "earlier address");
    // An accepted answer without a version still counts as a write: in that row "0.0.1" must give
    // way to an empty text.
    EXPECT_EQ(version, c.result == kAccepted ? c.version : "0.0.1");
  }
}

// The answer is refused, yet the second query goes out just like the first. The fixture's version
// "0.0.1" must not show up in the request, where myver stays 0.0.0.
TEST_F(VersionQueryTest, SendsTheFixedFormBodyByPlainHttp) {
  Answer("{\"code\":1,");
  Query();
  Query();
  const std::vector<kit::Request> seen = kit::Requests(kPath);
  ASSERT_EQ(seen.size(), 2u);
  for (const kit::Request& r : seen) {
    EXPECT_EQ(r.listener, "http");
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.body, "en=en&myver=0.0.0&sysver=win");
    EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
  }
}

TEST_F(VersionQueryTest, ServiceWithoutRouteIsRefused) {
  // The kit answers 404 with an HTML page.
  EXPECT_EQ(Query(), kRefused);
  EXPECT_EQ(address, "earlier address");
  EXPECT_EQ(version, "0.0.1");
}

// The 400 blanks place the cut: with n bytes of JSON the kit sends (n + 400) / 2 bytes, which
// covers the JSON as long as n is at most 400.
TEST_F(VersionQueryTest, AnswerThatArrivedBeforeTheTransferFailedIsStillRead) {
  const std::string good = ArchiveAt(kDownloadHost + "/b.zip");
  // The kit sends half of the body and hangs up; the markers are all in that half.
  Answer("{\"code\":0,\"durl\":\"" + good + "\",\"newver\":\"3.0\"}" + std::string(400, ' '),
         "close_mid");
  EXPECT_EQ(Query(), kAccepted);
  EXPECT_EQ(address, good);
  EXPECT_EQ(version, "3.0");
}

TEST_F(VersionQueryTest, StallingServiceTimesOutAfterTenSeconds) {
  Answer("", "stall");
  const ULONGLONG start = GetTickCount64();
  EXPECT_EQ(Query(), kRefused);
  const ULONGLONG elapsed = GetTickCount64() - start;
  // The lower bound shows that the query really waited for its limit, and the upper one leaves
  // room for a busy machine.
  EXPECT_GE(elapsed, 9500u);
  EXPECT_LE(elapsed, 13000u);
  EXPECT_EQ(address, "earlier address");
  EXPECT_EQ(version, "0.0.1");
}

TEST_F(VersionQueryTest, RaisedSignalEndsAStalledQuery) {
  Answer("", "stall");
  win::CancelSignal cancel;
  // Raised before the query starts, so a signal that is already set must count too. The 3000 ms
  // below are far less than the ten seconds a stall takes without a signal.
  cancel.Raise();
  const ULONGLONG start = GetTickCount64();
  EXPECT_EQ(QueryVersion(kDownloadHost, &cancel, address, version), kRefused);
  EXPECT_LE(GetTickCount64() - start, 3000u);
  EXPECT_EQ(address, "earlier address");
}

}  // namespace
