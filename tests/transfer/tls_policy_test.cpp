#include <curl/curl.h>
#include <gtest/gtest.h>
#include <openssl/ssl.h>

#include <string>

#include "net/tls_trust.h"
#include "tests/support/service_kit.h"
#include "tests/transfer/policy_transfer.h"

namespace {

struct TlsCase {
  const char* listener;
  CURLcode result;
  const char* reason;        // part of the library's message, for refused servers
  const char* protocol;      // negotiated version, for accepted servers
  int peerKeyType;           // EVP_PKEY_RSA or EVP_PKEY_EC, for accepted servers
};

void PrintTo(const TlsCase& c, std::ostream* os) { *os << c.listener; }

class TlsPolicyTest : public ::testing::TestWithParam<TlsCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kit::Reset());
    kit::Route r;
    r.size = 100000;
    ASSERT_TRUE(kit::SetRoute("/a.zip", r));
  }
};

TEST_P(TlsPolicyTest, AcceptsCurrentServersAndRefusesUntrustedOnes) {
  const TlsCase& c = GetParam();
  const PolicyTransfer t = FetchWithPolicy(kit::Url(c.listener, "/a.zip"));
  EXPECT_EQ(t.result, c.result) << curl_easy_strerror(t.result);
  EXPECT_NE(t.error.find(c.reason), std::string::npos) << t.error;
  if (c.result == CURLE_OK) {
    EXPECT_EQ(t.body, kit::PatternBytes(100000));
    EXPECT_EQ(t.protocol, c.protocol);
    EXPECT_EQ(t.peerKeyType, c.peerKeyType);
    EXPECT_TRUE(t.readAhead);
  } else {
    EXPECT_EQ(t.body, "");
    EXPECT_TRUE(kit::Requests("/a.zip").empty());  // no request went out
  }
}

INSTANTIATE_TEST_SUITE_P(
    Listeners, TlsPolicyTest,
    ::testing::Values(
        TlsCase{"https", CURLE_OK, "", "TLSv1.3", EVP_PKEY_RSA},
        TlsCase{"tls12", CURLE_OK, "", "TLSv1.2", EVP_PKEY_RSA},
        TlsCase{"tls13", CURLE_OK, "", "TLSv1.3", EVP_PKEY_RSA},
        TlsCase{"ecdsa", CURLE_OK, "", "TLSv1.3", EVP_PKEY_EC},
        TlsCase{"rogue", CURLE_PEER_FAILED_VERIFICATION, "unable to get local issuer certificate",
                "", 0},
        TlsCase{"wronghost", CURLE_PEER_FAILED_VERIFICATION,
                "no alternative certificate subject name matches", "", 0},
        TlsCase{"expired", CURLE_PEER_FAILED_VERIFICATION, "certificate has expired", "", 0}),
    [](const ::testing::TestParamInfo<TlsCase>& info) { return std::string(info.param.listener); });

// Read-ahead leaves the last TLS records of a body in OpenSSL's buffer; a
// read loop that only polls the socket then waits for the server, which here
// keeps the connection open and silent for a minute after the body.
TEST(TlsReadAheadTest, LargeBodyOnAConnectionKeptOpenCompletesWithoutWaiting) {
  ASSERT_TRUE(kit::Reset());
  constexpr long long kBodyBytes = 48LL * 1024 * 1024;
  kit::Route r;
  r.size = kBodyBytes;
  r.mode = "hold_open";
  ASSERT_TRUE(kit::SetRoute("/big.zip", r));
  for (const char* listener : {"tls12", "tls13"}) {
    SCOPED_TRACE(listener);
    // Far below the server's silence: a transfer that waits for it fails.
    constexpr long kBoundSeconds = 30;
    const PolicyTransfer t = FetchWithPolicy(kit::Url(listener, "/big.zip"), kBoundSeconds);
    ASSERT_EQ(t.result, CURLE_OK) << curl_easy_strerror(t.result);
    EXPECT_TRUE(t.readAhead);
    EXPECT_TRUE(t.body == kit::PatternBytes(kBodyBytes)) << "received " << t.body.size();
  }
}

}  // namespace
