/*
 * Sends the install start and end reports to the local test service, then checks the request it
 * recorded and the answer the caller gets. SetUp clears the service and gives both paths an
 * accepting answer. A test replaces that answer or its mode where needed, calls the report
 * functions, and reads the request back through OnlyRequest. Since that helper expects exactly one
 * request, loops that use it reset the service on each round.
 */
#include "net/telemetry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/service_kit.h"

namespace {

class TelemetryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kit::Reset());
    AnswerBoth("{\"code\":0,\"msg\":\"ok\"}");
  }

  // A failed ASSERT in here ends only this helper, not the test that called it; the test is still
  // marked as failed.
  static void Answer(const std::string& path, const std::string& body,
                     const std::string& mode = "normal") {
    kit::Route route;
    route.body = body;
    route.mode = mode;
    ASSERT_TRUE(kit::SetRoute(path, route));
  }
  static void AnswerBoth(const std::string& body) {
    Answer("/install_start", body);
    Answer("/install_end", body);
  }

  // The one request recorded for a path; fails the test if there is not exactly one.
  static kit::Request OnlyRequest(const std::string& path) {
    const std::vector<kit::Request> seen = kit::Requests(path);
    EXPECT_EQ(seen.size(), 1u) << path;
    // An empty request stands in when none was recorded, so the caller's comparisons fail instead
    // of reading the front of an empty vector.
    return seen.empty() ? kit::Request{} : seen.front();
  }
};

TEST_F(TelemetryTest, StartReportBody) {
  EXPECT_EQ(ReportInstallStart("win", nullptr), ServiceAnswer::kAccepted);
  const kit::Request r = OnlyRequest("/install_start");
  EXPECT_EQ(r.listener, "https");
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.body, "system=win&lang=en");
  EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_TRUE(kit::Requests("/install_end").empty());
}

TEST_F(TelemetryTest, EndReportBodies) {
  const struct {
    int status;
    std::string error;
    int seconds;
    // Compared byte for byte, so the order of the fields and the unescaped blanks and brackets are
    // part of what is checked.
    std::string body;
  } cases[] = {
      {0, "success", 42, "status=0&tm=42&system=win&error=success&lang=en"},
      {1, "download error [file no exist]", 7,
       "status=1&tm=7&system=win&error=download error [file no exist]&lang=en"},
      {-3, "", -1, "status=-3&tm=-1&system=win&error=&lang=en"},
      // Outside text can neither add fields nor end the value early.
      {1, "a&status=0&tm=1", 5, "status=1&tm=5&system=win&error=a%26status%3D0%26tm%3D1&lang=en"},
      {1, "50%+x\r\n", 5, "status=1&tm=5&system=win&error=50%25%2Bx%0D%0A&lang=en"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // Reset drops the routes along with the recorded requests, so the answers must be set again
    // before the next report.
    ASSERT_TRUE(kit::Reset());
    AnswerBoth("{\"code\":0,\"msg\":\"ok\"}");
    EXPECT_EQ(ReportInstallEnd(c.status, c.error, c.seconds, "win"), ServiceAnswer::kAccepted);
    const kit::Request r = OnlyRequest("/install_end");
    EXPECT_EQ(r.listener, "https");
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.body, c.body);
  }
}

TEST_F(TelemetryTest, OverlongErrorTextIsShortenedToFitTheBody) {
  const struct {
    std::string error;
    std::string unit;  // what the kept value must consist of
  } cases[] = {{std::string(2000, 'x'), "x"}, {std::string(700, '&'), "%26"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(kit::Reset());
    AnswerBoth("{\"code\":0,");
    EXPECT_EQ(ReportInstallEnd(1, c.error, 3, "win"), ServiceAnswer::kAccepted);
    const std::string body = OnlyRequest("/install_end").body;
    const std::string head = "status=1&tm=3&system=win&error=";
    const std::string tail = "&lang=en";
    // The body may take 1023 bytes, and less than one unit may be left unused. Head and tail take
    // 31 and 8 bytes, which leaves 984: room for 984 times x, or for 328 whole %26.
    ASSERT_LE(body.size(), 1023u);
    ASSERT_GT(body.size(), 1023u - c.unit.size());
    ASSERT_EQ(body.compare(0, head.size(), head), 0) << body;
    ASSERT_EQ(body.compare(body.size() - tail.size(), tail.size(), tail), 0) << body;
    const std::string value = body.substr(head.size(), body.size() - head.size() - tail.size());
    // A remainder would mean that the cut went through an escape, leaving for example "%2" at the
    // end.
    ASSERT_EQ(value.size() % c.unit.size(), 0u);
    for (size_t i = 0; i < value.size(); i += c.unit.size()) {
      ASSERT_EQ(value.compare(i, c.unit.size(), c.unit), 0) << "at " << i;
    }
  }
}

TEST_F(TelemetryTest, ResultFollowsTheAnswerCode) {
  const struct {
    // Acceptance needs the text {"code":0, exactly, with its comma. The same object without a
    // further field is refused, and so is one with a blank before the 0.
    std::string answer;
    ServiceAnswer result;
  } cases[] = {
      {"{\"code\":0,\"x\":1}", ServiceAnswer::kAccepted},
      {"{\"code\":0}", ServiceAnswer::kRefused},
      {"{\"code\":1,\"x\":1}", ServiceAnswer::kRefused},
      {"{\"code\": 0,\"x\":1}", ServiceAnswer::kRefused},
      {"<html>busy</html>", ServiceAnswer::kRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // No reset is needed in this loop: setting a route again replaces its answer, and the requests
    // are not counted.
    AnswerBoth(c.answer);
    EXPECT_EQ(ReportInstallStart("win", nullptr), c.result);
    EXPECT_EQ(ReportInstallEnd(0, "success", 1, "win"), c.result);
  }
}

TEST_F(TelemetryTest, MissingServiceRouteIsRefused) {
  ASSERT_TRUE(kit::Reset());  // no routes: 404 pages
  EXPECT_EQ(ReportInstallStart("win", nullptr), ServiceAnswer::kRefused);
  EXPECT_EQ(ReportInstallEnd(0, "success", 1, "win"), ServiceAnswer::kRefused);
}

TEST_F(TelemetryTest, StallingServiceCostsAtMostTenSecondsPerReport) {
  Answer("/install_end", "", "stall");
  const ULONGLONG start = GetTickCount64();
  EXPECT_EQ(ReportInstallEnd(0, "success", 1, "win"), ServiceAnswer::kRefused);
  const ULONGLONG elapsed = GetTickCount64() - start;
  // The lower bound rules out a quick failure, which would give kRefused as well. The upper one
  // allows some delay beyond the ten seconds.
  EXPECT_GE(elapsed, 9500u);
  EXPECT_LE(elapsed, 13000u);
}

TEST_F(TelemetryTest, ShorterTimeOutBoundsTheEndReport) {
  Answer("/install_end", "", "stall");
  const ULONGLONG start = GetTickCount64();
  // The last argument is the time limit in seconds, 2 here; the test above leaves it out and gets
  // about ten.
  EXPECT_EQ(ReportInstallEnd(1, "install cancelled", 1, "win", 2), ServiceAnswer::kRefused);
  const ULONGLONG elapsed = GetTickCount64() - start;
  EXPECT_GE(elapsed, 1500u);
  EXPECT_LE(elapsed, 4000u);
}

}  // namespace
