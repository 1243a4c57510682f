// The release build compiles in no trust anchors and trusts the Windows
// certificate store. This exe is linked the same way: its own empty bundle
// takes the place of the test CA bundle that the test build's net library
// carries. Wine's root store is built from the host's CA list and takes no
// additions, so the test CA cannot be made trusted here; the test checks
// that the store path works and trusts nothing beyond the store.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include "net/ca_bundle.h"
#include "tests/support/service_kit.h"
#include "tests/transfer/policy_transfer.h"

extern const char kCaBundlePem[] = "";

namespace {

TEST(TlsNativeStoreTest, WithoutCompiledInAnchorsOnlyTheWindowsStoreIsTrusted) {
  ASSERT_TRUE(kit::Reset());
  kit::Route r;
  r.size = 1000;
  ASSERT_TRUE(kit::SetRoute("/a.zip", r));
  for (const char* listener : {"https", "ecdsa", "rogue", "wronghost", "expired"}) {
    SCOPED_TRACE(listener);
    const PolicyTransfer t = FetchWithPolicy(kit::Url(listener, "/a.zip"));
    EXPECT_EQ(t.result, CURLE_PEER_FAILED_VERIFICATION) << t.error;
    EXPECT_EQ(t.body, "");
    EXPECT_NE(t.trace.find("imported Windows ROOT store"), std::string::npos) << t.trace;
  }
  EXPECT_TRUE(kit::Requests("/a.zip").empty());
}

}  // namespace
