/*
 * Checks ListValueTexts on a real registry key: one text for each value, in enumeration order,
 * whatever the value's type. ScratchKey creates the key, writes raw bytes into it and removes it
 * when the test ends.
 */
#include "desktop/list_value_texts.h"

#include <gtest/gtest.h>

#include "win/reg_key.h"

namespace {

// A key of the test's own below HKEY_CURRENT_USER, removed afterwards.
class ScratchKey {
 public:
  // The process id keeps test runs that overlap from sharing a key.
  ScratchKey()
      : path_("Software\\CorvantaTest\\ListValueTexts-" + std::to_string(GetCurrentProcessId())) {
    RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    key_.put(), nullptr);
  }
  ~ScratchKey() {
    // The handle is closed first, since a deleted key disappears only once its last handle is
    // closed.
    key_.reset();
    RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\CorvantaTest");  // only once it is empty
  }
  HKEY get() const { return key_.get(); }
  // Stores the bytes as given and adds no terminator, so a test can leave one out.
  bool Set(const std::string& name, DWORD type, const std::string& bytes) {
    return RegSetValueExA(key_.get(), name.c_str(), 0, type,
                          reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
  }

 private:
  std::string path_;
  win::RegKey key_;
};

}  // namespace

TEST(ListValueTexts, EmptyKeyGivesNoTexts) {
  ScratchKey key;
  ASSERT_TRUE(key.get());
  EXPECT_TRUE(ListValueTexts(key.get()).empty());
}

// Names are chosen so that creation order and name order agree: Windows
// enumerates in the one, Wine in the other.
TEST(ListValueTexts, EveryValueAsTextInIndexOrder) {
  ScratchKey key;
  const std::string fits(16383, 'f');
  // 16383 characters is the registry's limit for a value name. The row that uses it swaps the
  // first character for h, which keeps both the length and the name order.
  const std::string longName(16383, 'n');
  // The byte strings are built with explicit lengths so that embedded nulls survive. The expected
  // text stops at the first null, so the 5 bytes ab\0cd give "ab".
  struct Value {
    std::string name;
    DWORD type;
    std::string bytes;
    std::string text;
  } values[] = {
      {"", REG_SZ, std::string("\"C:\\b\\b.exe\" %1\0", 16), "\"C:\\b\\b.exe\" %1"},
      {"b", REG_EXPAND_SZ, std::string("%ProgramFiles%\\b.exe\0", 22), "%ProgramFiles%\\b.exe"},
      {"c", REG_BINARY, std::string("ab\0cd", 5), "ab"},
      {"d", REG_DWORD, std::string("ABC\0", 4), "ABC"},
      {"e", REG_SZ, std::string("no terminator"), "no terminator"},
      {"f", REG_BINARY, fits, fits},                         // 16383 bytes fit exactly
      {"g", REG_BINARY, std::string(16384, 'g'), ""},        // one more does not
      {"h" + longName.substr(1), REG_SZ, std::string("long name\0", 10), "long name"},
      {"i", REG_SZ, std::string("\0", 1), ""},
  };
  std::vector<std::string> expected;
  for (const Value& v : values) {
    ASSERT_TRUE(key.Set(v.name, v.type, v.bytes)) << v.name.substr(0, 8);
    // A value too large to read still has its place in the list, as an empty text.
    expected.push_back(v.text);
  }
  EXPECT_EQ(ListValueTexts(key.get()), expected);
}
