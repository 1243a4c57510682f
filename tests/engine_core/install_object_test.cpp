#include "engine/install.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

TEST(InstallObject, DownloadPercentIsScaledIntoFiveToEightyFive) {
  const struct {
    int raw, shown;
  } cases[] = {{0, 5}, {1, 5}, {2, 6}, {50, 45}, {99, 84}, {100, 85}};
  std::vector<std::pair<int, std::string>> seen;
  Install& install = Install::Instance();
  install.progressCallback = [&](int value, const std::string& text) {
    seen.emplace_back(value, text);
  };
  for (const auto& c : cases) install.OnDownloadProgress(c.raw);
  install.progressCallback = nullptr;

  ASSERT_EQ(seen.size(), std::size(cases));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, cases[i].shown) << "raw " << cases[i].raw;
    EXPECT_EQ(seen[i].second, "");
  }
}

TEST(InstallObject, StatusCodesHaveTheirNumbers) {
  EXPECT_EQ(Started, 1);
  EXPECT_EQ(Downloading, 2);
  EXPECT_EQ(Unpacking, 3);
  EXPECT_EQ(Unpacked, 4);
  EXPECT_EQ(ShortcutsCreated, 5);
  EXPECT_EQ(Finished, 10);
  EXPECT_EQ(DownloadFailed, -2);
  EXPECT_EQ(UnpackFailed, -3);
}

TEST(InstallObject, OneInstanceForEveryThread) {
  std::vector<Install*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&seen, i] { seen[i] = &Install::Instance(); });
  }
  for (auto& t : threads) t.join();
  for (Install* p : seen) EXPECT_EQ(p, &Install::Instance());
}
