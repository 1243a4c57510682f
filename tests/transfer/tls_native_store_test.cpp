// The release build compiles in no trust anchors and trusts the Windows
// certificate store. This exe is linked the same way: its own empty bundle
// takes the place of the test CA bundle that the test build's net library
// carries, and the test CA is put into Wine's root store for the test.
#include <windows.h>
#include <wincrypt.h>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "net/ca_bundle.h"
#include "tests/support/service_kit.h"
#include "tests/support/temp_dir.h"
#include "tests/transfer/policy_transfer.h"

extern const char kCaBundlePem[] = "";

namespace {

// Owns a certificate store handle.
class CertStore {
 public:
  explicit CertStore(HCERTSTORE store) : store_(store) {}
  ~CertStore() { if (store_) CertCloseStore(store_, 0); }
  CertStore(const CertStore&) = delete;
  CertStore& operator=(const CertStore&) = delete;
  HCERTSTORE get() const { return store_; }

 private:
  HCERTSTORE store_;
};

// The test CA in the machine's root store for as long as the object lives.
class TrustedTestCa {
 public:
  TrustedTestCa() : store_(CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, 0,
                                         CERT_SYSTEM_STORE_LOCAL_MACHINE, "Root")) {
    const char* certs = std::getenv("CORVANTA_TEST_CERTS");
    if (!store_.get() || !certs) return;
    const std::string pem = ReadFileBytes(WindowsPathOf(std::string(certs) + "/ca.pem"));
    DWORD size = 0;
    if (!CryptStringToBinaryA(pem.c_str(), static_cast<DWORD>(pem.size()),
                              CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr, nullptr)) {
      return;
    }
    std::string der(size, '\0');
    if (!CryptStringToBinaryA(pem.c_str(), static_cast<DWORD>(pem.size()),
                              CRYPT_STRING_BASE64HEADER, reinterpret_cast<BYTE*>(&der[0]),
                              &size, nullptr, nullptr)) {
      return;
    }
    CertAddEncodedCertificateToStore(store_.get(), X509_ASN_ENCODING,
                                     reinterpret_cast<const BYTE*>(der.data()), size,
                                     CERT_STORE_ADD_REPLACE_EXISTING, &added_);
  }
  ~TrustedTestCa() {
    if (added_) CertDeleteCertificateFromStore(added_);  // also frees the context
  }
  TrustedTestCa(const TrustedTestCa&) = delete;
  TrustedTestCa& operator=(const TrustedTestCa&) = delete;
  bool ok() const { return added_ != nullptr; }

 private:
  CertStore store_;
  PCCERT_CONTEXT added_ = nullptr;
};

TEST(TlsNativeStoreTest, TrustsWhatTheWindowsRootStoreTrusts) {
  ASSERT_TRUE(kit::Reset());
  kit::Route r;
  r.size = 1000;
  ASSERT_TRUE(kit::SetRoute("/a.zip", r));

  EXPECT_EQ(FetchWithPolicy(kit::Url("https", "/a.zip")).result,
            CURLE_PEER_FAILED_VERIFICATION);
  {
    TrustedTestCa trusted;
    ASSERT_TRUE(trusted.ok());
    const PolicyTransfer t = FetchWithPolicy(kit::Url("https", "/a.zip"));
    EXPECT_EQ(t.result, CURLE_OK) << curl_easy_strerror(t.result);
    EXPECT_EQ(t.body, kit::PatternBytes(1000));
    // Still no trust for other CAs, names or dates.
    for (const char* listener : {"rogue", "wronghost", "expired"}) {
      SCOPED_TRACE(listener);
      EXPECT_EQ(FetchWithPolicy(kit::Url(listener, "/a.zip")).result,
                CURLE_PEER_FAILED_VERIFICATION);
    }
  }
  EXPECT_EQ(FetchWithPolicy(kit::Url("https", "/a.zip")).result,
            CURLE_PEER_FAILED_VERIFICATION);
}

}  // namespace
