// Updates an installation of a large archive twice and prints how long the
// product folder is unusable each way:
//   bench_switch <archive> <empty base folder>
// Output: "switch_ms=<stop to last rename, staged then switched>
//          in_place_ms=<stop, delete, extract into the product folder>
//          remove_old_ms=<removing the switched-out tree, while usable>".
#include <windows.h>

#include <cstdio>
#include <string>

#include "engine/switch/installation_switch.h"
#include "engine/identity/product_identity.h"
#include "engine/switch/staging_area.h"
#include "engine/system/terminate_processes.h"
#include "engine/switch/tree_removal.h"
#include "engine/extract/unzip_to_folder.h"

namespace {

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

LARGE_INTEGER Now() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return t;
}

bool Extract(const std::string& archive, const std::string& folder) {
  std::string error;
  if (UnzipToFolder(archive, folder, error)) return true;
  std::fprintf(stderr, "extraction into %s failed: %s\n", folder.c_str(), error.c_str());
  return false;
}

void StopProduct() {
  TerminateProcessesByName(ExecutableFileName());
  TerminateProcessesByName(AdbProcessName);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_switch <archive> <empty base folder>\n");
    return 2;
  }
  const std::string archive = argv[1];
  const std::string product = ProductFolderOf(argv[2]);
  const StagingArea area = StagingAreaOf(product);
  if (!Extract(archive, product)) return 1;
  CreateDirectoryA(area.root.c_str(), nullptr);
  if (!Extract(archive, area.newTree)) return 1;

  SwitchJournal journal;
  DWORD error = ERROR_SUCCESS;
  const LARGE_INTEGER stopped = Now();
  StopProduct();
  if (SwitchToNewTree(product, area, journal, nullptr, nullptr, nullptr, error) != SwitchResult::kSwitched) {
    std::fprintf(stderr, "switch refused: %lu\n", error);
    return 1;
  }
  const LARGE_INTEGER switched = Now();
  RemoveInstallerTree(area.root);
  const LARGE_INTEGER removed = Now();

  // What an update in place costs: the product is unusable from the stop
  // until the last entry is written.
  const LARGE_INTEGER stoppedInPlace = Now();
  StopProduct();
  RemoveInstallerTree(product);
  if (!Extract(archive, product)) return 1;
  const LARGE_INTEGER extractedInPlace = Now();

  std::printf("switch_ms=%.1f in_place_ms=%.1f remove_old_ms=%.1f\n",
              Milliseconds(stopped, switched), Milliseconds(stoppedInPlace, extractedInPlace),
              Milliseconds(switched, removed));
  return 0;
}
