/*
 * Downloads a file from the local test service while the user's proxy settings, or an environment
 * variable, name the service's proxy listener. UserProxySettings puts the settings into the
 * registry for the length of a scope, Download runs the transfer, and the requests the service
 * recorded show which way it went. A tunnel request is recorded under its target's host and port,
 * so an entry under Tunnel() means the proxy was used.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "net/download_file.h"
#include "net/system_proxy.h"
#include "tests/support/service_kit.h"
#include "tests/support/temp_dir.h"
#include "win/reg_key.h"
#include "win/unique_handle.h"

namespace {

const char kConnections[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";
const char kInternetSettings[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// The current user's proxy settings as Internet Options stores them.
class UserProxySettings {
 public:
  // Writes the settings in two forms, one binary value and three separate ones. They hold only
  // while the object lives, so a download that should see them must run inside its scope.
  UserProxySettings(const std::string& proxy, const std::string& bypass) {
    constexpr DWORD kVersion = 0x46;
    constexpr DWORD kUseProxy = 0x02 | 0x01;
    std::string blob;
    auto put32 = [&blob](DWORD v) { blob.append(reinterpret_cast<const char*>(&v), 4); };
    // A text is stored as its length in bytes and then its characters, without a closing zero:
    // "<local>" gives the number 7 and seven characters.
    auto putText = [&](const std::string& text) {
      put32(static_cast<DWORD>(text.size()));
      blob += text;
    };
    put32(kVersion);
    put32(1);
    put32(kUseProxy);
    putText(proxy);
    putText(bypass);
    // An empty text still takes its four length bytes, which keeps what follows in place.
    putText("");
    blob.append(32, '\0');
    win::RegKey key;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kConnections, 0, nullptr, 0, KEY_WRITE, nullptr,
                              key.put(), nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key.get(), "DefaultConnectionSettings", 0, REG_BINARY,
                   reinterpret_cast<const BYTE*>(blob.data()), static_cast<DWORD>(blob.size()));
    win::RegKey settings;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kInternetSettings, 0, nullptr, 0, KEY_WRITE,
                              nullptr, settings.put(), nullptr),
              ERROR_SUCCESS);
    const DWORD enable = 1;
    RegSetValueExA(settings.get(), "ProxyEnable", 0, REG_DWORD,
                   reinterpret_cast<const BYTE*>(&enable), sizeof enable);
    // The size of a REG_SZ value counts the closing zero, hence the added one.
    RegSetValueExA(settings.get(), "ProxyServer", 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(proxy.c_str()), static_cast<DWORD>(proxy.size() + 1));
    RegSetValueExA(settings.get(), "ProxyOverride", 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(bypass.c_str()), static_cast<DWORD>(bypass.size() + 1));
  }
  // Deletes the values but leaves the keys, so that a later download in the same process finds no
  // proxy settings.
  ~UserProxySettings() {
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kConnections, "DefaultConnectionSettings");
    for (const char* name : {"ProxyEnable", "ProxyServer", "ProxyOverride"}) {
      RegDeleteKeyValueA(HKEY_CURRENT_USER, kInternetSettings, name);
    }
  }
};

class SystemProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kit::Reset());
    kit::Route r;
    r.size = 300000;
    ASSERT_TRUE(kit::SetRoute("/a.zip", r));
  }

  // The file is opened without sharing, so the handle has to be closed on return before a test can
  // read the file. CREATE_ALWAYS empties what an earlier call in the same test left.
  DownloadResult Download() {
    win::UniqueHandle file(CreateFileA((dir / "a.zip").c_str(), GENERIC_WRITE, 0, nullptr,
                                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    return DownloadFile(kit::Url("https", "/a.zip"), file.get(), errorText, TransferControl{});
  }

  std::string Tunnel() { return "127.0.0.1:" + std::to_string(kit::Port("https")); }
  std::string Proxy() { return "127.0.0.1:" + std::to_string(kit::Port("proxy")); }

  TempDir dir;
  std::string errorText;
};

TEST_F(SystemProxyTest, DownloadGoesThroughTheUsersProxyWithTlsVerifiedEndToEnd) {
  UserProxySettings settings(Proxy(), "<local>");
  const ProxySettings read = ReadUserProxySettings();
  EXPECT_EQ(read.proxyList, Proxy());
  EXPECT_EQ(read.bypassList, "<local>");

  ASSERT_EQ(Download(), DownloadResult::kCompleted) << errorText;
  EXPECT_EQ(ReadFileBytes(dir / "a.zip"), kit::PatternBytes(300000));
  EXPECT_EQ(kit::Requests(Tunnel()).size(), 1u);
  EXPECT_EQ(kit::Requests(Tunnel())[0].listener, "proxy");
}

TEST_F(SystemProxyTest, BypassedHostAndNoSettingsGoDirect) {
  {
    UserProxySettings settings(Proxy(), "<local>;" + Tunnel());
    ASSERT_EQ(Download(), DownloadResult::kCompleted) << errorText;
  }
  // The scope above has ended and its values are gone, so this download sees no settings. Both
  // transfers count below: two requests for the file, none for the tunnel.
  ASSERT_EQ(Download(), DownloadResult::kCompleted) << errorText;
  EXPECT_TRUE(kit::Requests(Tunnel()).empty());
  EXPECT_EQ(kit::Requests("/a.zip").size(), 2u);
}

TEST_F(SystemProxyTest, EnvironmentProxyStillWorksAsInLibcurl) {
  ASSERT_TRUE(SetEnvironmentVariableA("HTTPS_PROXY", ("http://" + Proxy()).c_str()));
  const DownloadResult result = Download();
  // Cleared before an ASSERT can leave the test, or the variable would reach later tests in this
  // process.
  SetEnvironmentVariableA("HTTPS_PROXY", nullptr);
  ASSERT_EQ(result, DownloadResult::kCompleted) << errorText;
  EXPECT_EQ(kit::Requests(Tunnel()).size(), 1u);
}

}  // namespace
