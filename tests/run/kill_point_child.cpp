// Runs one installation and ends itself, as a power cut or a kill would, at
// the named point:  kill_point_child <base folder> <point>
// Exit code kKilledAtPoint when it ended there, 0 when the run finished
// without passing the point, 1 when it failed.
#include <windows.h>

#include <cstdio>
#include <string>

#include "engine/install.h"

namespace {

constexpr UINT kKilledAtPoint = 99;

class Silent : public InstallObserver {
 public:
  void OnInstallProgress(int, const std::string&) override {}
  void OnInstallStatus(InstallStatus) override {}
  void OnInstallEnded(InstallOutcome) override {}
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kill_point_child <base folder> <point>\n");
    return 2;
  }
  const std::string point = argv[2];
  Silent observer;
  Install install(argv[1], observer);
  install.SetCheckpointHook([&point](const std::string& passed) {
    if (passed == point) TerminateProcess(GetCurrentProcess(), kKilledAtPoint);
  });
  return install.Run() == InstallOutcome::kFinished ? 0 : 1;
}
