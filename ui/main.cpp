// Entry point: reads the command line, keeps to one installer per session,
// opens the run's log (its first line after the start says how the library
// search was restricted before anything else ran), initialises COM, finishes or undoes an installation
// that was cut short, then installs silently (/S) or shows the main window
// centred and runs the message loop until the window is gone. libcurl's
// global initialisation has already run before this point.
#include <windows.h>

#include <string>

#include "engine/system/registration.h"
#include "engine/identity/product_identity.h"
#include "engine/run_log.h"
#include "engine/installation_recovery.h"
#include "engine/temp_folder.h"
#include "kit/kit.h"
#include "ui/auxiliary_window.h"
#include "ui/command_line.h"
#include "ui/exit_codes.h"
#include "ui/library_search.h"
#include "ui/main_frame.h"
#include "ui/silent_installation.h"
#include "ui/single_instance.h"

namespace {

constexpr int kWindowIconId = 140;
const char kMessageTitle[] = "Corvanta Chatrion Transfer";

std::string LogPathFor(const CommandLine& command) {
  if (!command.logPath.empty()) return command.logPath;
  SYSTEMTIME now;
  GetLocalTime(&now);
  return DefaultLogPath(TemporaryFolder(), now);
}

// The folder given with /D, else the recorded one, else the default.
std::string BaseFolderFor(const CommandLine& command) {
  if (!command.baseFolder.empty()) return command.baseFolder;
  std::string installDir, version;
  if (ReadInstalledProduct(installDir, version)) return installDir;
  return DefaultBaseFolder;
}

// The frame outlives its window. A window whose creation fails (no display
// driver, no desktop) may already have had its final message by the time
// Create returns, so the frame cannot be left to delete itself.
int RunWindow(HINSTANCE instance, const std::string& proposedFolder, bool wholeArchive,
              RunLog& log) {
  MainFrame frame(proposedFolder, wholeArchive, log);
  if (!frame.Create(nullptr, "CorvantaTransferSetup", kInstallerWindowStyle, 0, 0, 0, 0, 0)) {
    return kExitLayoutUnreadable;
  }
  HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(kWindowIconId));
  if (icon) frame.SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  frame.CenterWindow();
  ::ShowWindow(frame.GetHWND(), SW_SHOW);
  kit::CPaintManagerUI::MessageLoop();
  return kExitSuccess;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const std::string arguments = ArgumentsOf(GetCommandLineA());
  const CommandLine command = ParseCommandLine(arguments);
  if (command.invalid && command.silent) return kExitBadCommandLine;
  if (command.usage || command.invalid) {
    MessageBoxA(nullptr, kUsageText, kMessageTitle,
                MB_OK | (command.invalid ? MB_ICONWARNING : MB_ICONINFORMATION));
    return command.invalid ? kExitBadCommandLine : kExitSuccess;
  }

  // The log opens first, so a start that finds another installer running
  // leaves a record too. A log that the running installer still writes
  // cannot be opened again (it is shared for reading only), so it stays whole.
  RunLog log;
  log.Open(LogPathFor(command));
  log.Write("installer", "start", arguments.empty() ? "no arguments" : "arguments: " + arguments);
  log.Write("installer", "library search", DescribeLibrarySearch(LibrarySearchAtStart()));

  SingleInstance oneInstaller;
  if (!oneInstaller.Acquire()) {
    const ExitCode code = command.silent ? kExitAlreadyRunning : kExitSuccess;
    log.Write("installer", "already running",
              command.silent ? "exit code " + std::to_string(code) : "brought its window to the front");
    if (!command.silent) BringRunningInstallerToFront();
    return code;
  }

  kit::CPaintManagerUI::SetInstance(instance);
  if (FAILED(CoInitialize(nullptr))) return kExitSuccess;
  RecoverRecordedInstallation();

  if (command.silent) {
    const ExitCode code = RunSilentInstallation(BaseFolderFor(command), command.fullDownload, log);
    log.Write("installer", "exit", "code " + std::to_string(code));
    return code;
  }
  const int code = RunWindow(instance, command.baseFolder, command.fullDownload, log);
  log.Write("installer", "exit", "code " + std::to_string(code));
  return code;
}
