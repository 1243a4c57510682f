#include "engine/system/registration.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/identity/product_identity.h"
#include "win/reg_key.h"

namespace {

const char kProductKey[] = "Software\\Corvanta Chatrion Transfer";
const char kUninstallKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvanta Chatrion Transfer";

struct StoredValue {
  DWORD type;
  std::string bytes;
  bool operator==(const StoredValue& o) const { return type == o.type && bytes == o.bytes; }
};
using Values = std::map<std::string, StoredValue>;

std::ostream& operator<<(std::ostream& out, const StoredValue& v) {
  return out << "type " << v.type << " [" << v.bytes << "] (" << v.bytes.size() << " bytes)";
}

// A REG_SZ as the registry holds it: the text and its terminating zero.
StoredValue Sz(const std::string& text) { return {REG_SZ, text + '\0'}; }

// Every value of a key in the given view; empty when the key is missing.
Values ReadAll(const char* path, REGSAM view) {
  Values values;
  win::RegKey key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ | view, key.put()) != ERROR_SUCCESS)
    return values;
  for (DWORD index = 0;; ++index) {
    char name[256];
    DWORD nameChars = sizeof name;
    std::vector<BYTE> data(4096);
    DWORD size = static_cast<DWORD>(data.size());
    DWORD type = 0;
    if (RegEnumValueA(key.get(), index, name, &nameChars, nullptr, &type, data.data(), &size) !=
        ERROR_SUCCESS)
      break;
    values[name] = {type, std::string(data.begin(), data.begin() + size)};
  }
  return values;
}

bool KeyExists(const char* path, REGSAM view) {
  win::RegKey key;
  return RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ | view, key.put()) == ERROR_SUCCESS;
}

void DeleteProductKeys() {
  RegDeleteKeyExA(HKEY_LOCAL_MACHINE, kProductKey, KEY_WOW64_32KEY, 0);
  RegDeleteKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, KEY_WOW64_32KEY, 0);
}

// Raw values written into the product key for ReadInstalledProduct.
struct RawValue {
  const char* name;
  DWORD type;
  std::string bytes;
};

bool WriteProductKey(const std::vector<RawValue>& values) {
  win::RegKey key;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kProductKey, 0, nullptr, 0,
                      KEY_WRITE | KEY_WOW64_32KEY, nullptr, key.put(), nullptr) != ERROR_SUCCESS)
    return false;
  for (const RawValue& v : values) {
    if (RegSetValueExA(key.get(), v.name, 0, v.type, reinterpret_cast<const BYTE*>(v.bytes.data()),
                       static_cast<DWORD>(v.bytes.size())) != ERROR_SUCCESS)
      return false;
  }
  return true;
}

// The product keys are machine-wide: each test starts and ends without them.
class RegistrationTest : public testing::Test {
 protected:
  RegistrationTest() { DeleteProductKeys(); }
  ~RegistrationTest() override { DeleteProductKeys(); }
};

}  // namespace

TEST_F(RegistrationTest, WritesExactlyTheValuesOfBothKeysInThe32BitView) {
  ASSERT_TRUE(RegisterProduct("D:\\Apps", "2.3.4"));

  const Values product = {
      {"InstallDir", Sz("D:\\Apps")},
      {"Version", Sz("2.3.4")},
      {"AllUser", Sz("1")},
  };
  const Values uninstall = {
      {"DisplayName", Sz("Corvanta Chatrion Transfer")},
      {"UninstallString", Sz("\"D:\\Apps\\Corvanta Chatrion Transfer\\unins000.exe\"")},
      {"DisplayIcon", Sz("D:\\Apps\\Corvanta Chatrion Transfer\\Corvanta Chatrion Transfer.exe")},
      {"Publisher", Sz("Corvanta Technology Co., Ltd")},
      {"HelpLink", Sz(ProductIdentity.webSite)},
      {"DisplayVersion", Sz("2.3.4")},
      {"InstallLocation", Sz("D:\\Apps\\Corvanta Chatrion Transfer")},
  };
  EXPECT_EQ(ReadAll(kProductKey, KEY_WOW64_32KEY), product);
  EXPECT_EQ(ReadAll(kUninstallKey, KEY_WOW64_32KEY), uninstall);

  // The 64-bit build writes where the 32-bit one does, not in its own view.
  EXPECT_FALSE(KeyExists(kProductKey, KEY_WOW64_64KEY));
  EXPECT_FALSE(KeyExists(kUninstallKey, KEY_WOW64_64KEY));
}

TEST_F(RegistrationTest, FolderTextsAreRecordedUnchanged) {
  struct Case {
    const char* base;
    const char* installLocation;
    const char* uninstallString;
  } cases[] = {
      {"C:\\Program Files (x86)", "C:\\Program Files (x86)\\Corvanta Chatrion Transfer",
       "\"C:\\Program Files (x86)\\Corvanta Chatrion Transfer\\unins000.exe\""},
      // A drive root from the folder dialog keeps its backslash, doubled after.
      {"D:\\", "D:\\\\Corvanta Chatrion Transfer",
       "\"D:\\\\Corvanta Chatrion Transfer\\unins000.exe\""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(RegisterProduct(c.base, "1.0")) << c.base;
    const Values product = ReadAll(kProductKey, KEY_WOW64_32KEY);
    const Values uninstall = ReadAll(kUninstallKey, KEY_WOW64_32KEY);
    EXPECT_EQ(product.at("InstallDir"), Sz(c.base));
    EXPECT_EQ(uninstall.at("InstallLocation"), Sz(c.installLocation)) << c.base;
    EXPECT_EQ(uninstall.at("UninstallString"), Sz(c.uninstallString)) << c.base;
  }
}

TEST_F(RegistrationTest, ALaterRunOverwritesAndIsReadBack) {
  ASSERT_TRUE(RegisterProduct("D:\\Old", "0.0.1"));
  ASSERT_TRUE(RegisterProduct("D:\\Apps", "2.3.4"));

  EXPECT_EQ(ReadAll(kUninstallKey, KEY_WOW64_32KEY).at("DisplayVersion"), Sz("2.3.4"));
  std::string installDir = "unset", version = "unset";
  ASSERT_TRUE(ReadInstalledProduct(installDir, version));
  EXPECT_EQ(installDir, "D:\\Apps");
  EXPECT_EQ(version, "2.3.4");
}

TEST_F(RegistrationTest, ReadInstalledProductNeedsBothValuesThatFit) {
  const std::string dir511(511, 'd'), dir512(512, 'd'), dir600(600, 'd');
  struct Case {
    const char* label;
    bool createKey;
    std::vector<RawValue> values;
    bool result;
    const char* installDir;  // expected outputs on success
    const char* version;
  } cases[] = {
      {"no key", false, {}, false, nullptr, nullptr},
      {"both", true,
       {{"InstallDir", REG_SZ, Sz("E:\\Tools").bytes}, {"Version", REG_SZ, Sz("1.2").bytes}},
       true, "E:\\Tools", "1.2"},
      {"no Version", true, {{"InstallDir", REG_SZ, Sz("E:\\Tools").bytes}}, false, nullptr,
       nullptr},
      {"no InstallDir", true, {{"Version", REG_SZ, Sz("1.2").bytes}}, false, nullptr, nullptr},
      {"511 characters fit", true,
       {{"InstallDir", REG_SZ, Sz(dir511).bytes}, {"Version", REG_SZ, Sz("1").bytes}},
       true, dir511.c_str(), "1"},
      {"512 characters do not", true,
       {{"InstallDir", REG_SZ, Sz(dir512).bytes}, {"Version", REG_SZ, Sz("1").bytes}},
       false, nullptr, nullptr},
      {"600 characters", true,
       {{"InstallDir", REG_SZ, Sz(dir600).bytes}, {"Version", REG_SZ, Sz("1").bytes}},
       false, nullptr, nullptr},
      {"no terminator, other type", true,
       {{"InstallDir", REG_BINARY, "E:\\Raw"}, {"Version", REG_SZ, std::string("3.0\0junk", 8)}},
       true, "E:\\Raw", "3.0"},
  };
  for (const Case& c : cases) {
    DeleteProductKeys();
    if (c.createKey) {
      ASSERT_TRUE(WriteProductKey(c.values)) << c.label;
    }
    std::string installDir = "default dir", version = "default version";
    EXPECT_EQ(ReadInstalledProduct(installDir, version), c.result) << c.label;
    EXPECT_EQ(installDir, c.result ? c.installDir : "default dir") << c.label;
    EXPECT_EQ(version, c.result ? c.version : "default version") << c.label;
  }
}
