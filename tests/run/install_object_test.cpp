#include "engine/install.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class ProgressRecorder : public InstallObserver {
 public:
  void OnInstallProgress(int value, const std::string& text) override {
    seen.emplace_back(value, text);
  }
  void OnInstallStatus(InstallStatus) override {}
  void OnInstallEnded(InstallOutcome) override {}
  std::vector<std::pair<int, std::string>> seen;
};

}  // namespace

TEST(InstallObject, DownloadPercentIsScaledIntoFiveToEightyFive) {
  const struct {
    int raw, shown;
  } cases[] = {{0, 5}, {1, 5}, {2, 6}, {50, 45}, {99, 84}, {100, 85}};
  ProgressRecorder observer;
  Install install("D:\\Apps", observer);
  for (const auto& c : cases) install.OnDownloadProgress(c.raw);

  ASSERT_EQ(observer.seen.size(), std::size(cases));
  for (size_t i = 0; i < observer.seen.size(); ++i) {
    EXPECT_EQ(observer.seen[i].first, cases[i].shown) << "raw " << cases[i].raw;
    EXPECT_EQ(observer.seen[i].second, "");
  }
}

TEST(InstallObject, OwnsTheFoldersAndStartsFromTheRecordedVersion) {
  ProgressRecorder observer;
  Install install("D:\\Apps", observer);
  EXPECT_EQ(install.BaseFolder(), "D:\\Apps");
  EXPECT_EQ(install.ProductFolder(), "D:\\Apps\\Corvanta Chatrion Transfer");
  EXPECT_EQ(install.Version(), "0.0.1");
  EXPECT_EQ(install.ArchivePath(), "");
}
