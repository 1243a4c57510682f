#include "ui/main_frame.h"

#include <functional>
#include <optional>
#include <system_error>

#include "desktop/default_browser.h"
#include "engine/install_thread_body.h"
#include "engine/system/probe_install_folder.h"
#include "engine/identity/product_identity.h"
#include "engine/system/registration.h"
#include "ui/background_rotation.h"
#include "ui/download_guide.h"
#include "ui/exit_confirmation.h"
#include "ui/folder_dialog.h"
#include "ui/install_relay.h"
#include "ui/legal_text_window.h"
#include "ui/no_permission_notice.h"
#include "ui/page_focus.h"
#include "ui/run_program.h"
#include "ui/status_display.h"
#include "ui/window_height.h"

namespace {
// How much the window grows, in layout pixels, for the path row and for the
// progress area.
constexpr int kMorePanelHeight = 60;
constexpr int kProgressAreaHeight = 55;
// "Start initial download ……" with two horizontal ellipses.
const wchar_t kStartingText[] = L"Start initial download \u2026\u2026";
}  // namespace

MainFrame::MainFrame(const std::string& proposedFolder, bool wholeArchive, RunLog& log)
    : m_installDir(DefaultBaseFolder), m_log(log), m_wholeArchive(wholeArchive) {
  std::string installDir, version;
  if (ReadInstalledProduct(installDir, version)) m_installDir = installDir;
  if (!proposedFolder.empty()) m_installDir = proposedFolder;
}

MainFrame::~MainFrame() {
  if (m_install) m_install->Cancel();
  JoinInstallThread();
}

LRESULT MainFrame::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_TIMER:
      OnBackgroundTimer(wParam);
      break;  // the kit sees every timer too
    case kInstallStatusMessage:
      ApplyInstallStatus(static_cast<InstallStatus>(static_cast<int>(wParam)));
      return 0;
    case kInstallProgressMessage:
      ApplyInstallProgress(static_cast<int>(wParam));
      return 0;
    case kInstallEndedMessage:
      ApplyInstallEnded();
      return 0;
    case WM_CLOSE:
      // The system's close (Alt+F4, the taskbar) while installing is a request
      // to stop: the window goes at once, the process once the run stopped.
      if (m_installRunning) {
        RequestExit();
        return 0;
      }
      break;
  }
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

void MainFrame::OnFinalMessage(HWND hWnd) {
  WindowImplBase::OnFinalMessage(hWnd);
  PostQuitMessage(0);  // the loop ends; the frame, still running a worker, ends after it
}

void MainFrame::InitWindow() {
  Control("edit_dir")->SetText(m_installDir);
  FocusPageMainButton(m_pm, 0);
}

LRESULT MainFrame::ResponseDefaultKeyEvent(WPARAM key) {
  return key == VK_ESCAPE ? TRUE : FALSE;
}

LRESULT MainFrame::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = true;
  DefWindowProcA(GetHWND(), uMsg, wParam, lParam);
  return 0;
}

void MainFrame::Notify(kit::TNotifyUI& msg) {
  if (msg.sType == "click") OnControlClick(msg.pSender);
  if (msg.sType == "tabselect") FocusPageMainButton(m_pm, static_cast<int>(msg.wParam));
}

void MainFrame::OnControlClick(kit::CControlUI* sender) {
  if (!sender) return;
  const std::string name = sender->GetName();
  if (name == "btn_close") {
    // Stays disabled until OnExitAnswer(false), so a second click cannot ask again while the
    // question is open.
    sender->SetEnabled(false);
    SmartMessageBox::Instance().Open([this](bool exit) { OnExitAnswer(exit); });
  } else if (name == "btn_min" || name == "btn_hide") {
    SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
  } else if (name == "btn_PrivacyPolicy") {
    sender->SetEnabled(false);
    privacypolicyTxt::Instance().Open([this](bool closed) { OnPrivacyPolicyClosed(closed); });
  } else if (name == "btn_EULA") {
    sender->SetEnabled(false);
    eulaTxt::Instance().Open([this](bool closed) { OnEulaClosed(closed); });
  } else if (name == "btn_show_more") {
    ShowMore();
  } else if (name == "btn_hide_more") {
    HideMore();
  } else if (name == "btn_select_dir") {
    ChooseFolder();
  } else if (name == "btn_install") {
    StartInstallation();
  } else if (name == "btn_exec") {
    StartProduct();
  }
}

void MainFrame::ShowMore() {
  m_moreShown = true;
  Control("more_config_info")->SetVisible(true);
  ChangeWindowHeight(GetHWND(), m_pm.Scale().Length(kMorePanelHeight));
  Control("btn_show_more")->SetVisible(false);
  Control("btn_hide_more")->SetVisible(true);
}

void MainFrame::HideMore() {
  m_moreShown = false;
  ChangeWindowHeight(GetHWND(), -m_pm.Scale().Length(kMorePanelHeight));
  Control("btn_hide_more")->SetVisible(false);
  Control("btn_show_more")->SetVisible(true);
  Control("more_config_info")->SetVisible(false);
}

void MainFrame::ChooseFolder() {
  std::string folder;
  // Cancelling leaves both the stored folder and the field as they were.
  if (!BrowseForInstallFolder(folder)) return;
  m_installDir = folder;
  Control("edit_dir")->SetText(folder);
}

void MainFrame::StartInstallation() {
  const std::string folder = Control("edit_dir")->GetText();
  if (!ProbeInstallFolder(folder)) {
    m_log.Write("folder probe", "refused", folder);
    PathMessageBox::Instance().Open();
    return;
  }
  m_log.Write("folder probe", "accepted", folder);
  // The worker only posts to the window, so starting it before the page
  // changes shows nothing out of order; if it cannot start, nothing changed.
  m_notifyWindow = GetHWND();
  auto install = std::make_unique<Install>(folder, *this, &m_log);
  if (m_wholeArchive) install->RequireWholeArchive();
  try {
    m_installThread = std::make_shared<std::thread>(InstallThreadBody, std::ref(*install));
  } catch (const std::system_error&) {
    MessageBoxA(GetHWND(), "The installation could not be started. Please try again.",
                "Corvanta Chatrion Transfer", MB_OK | MB_ICONERROR);
    return;
  }
  m_install = std::move(install);
  m_installRunning = true;
  m_installDir = m_install->ProductFolder();
  if (m_moreShown) HideMore();
  ChangeWindowHeight(GetHWND(), m_pm.Scale().Length(kProgressAreaHeight));
  SetTimer(GetHWND(), kBackgroundTimerId, kBackgroundTimerPeriodMs, nullptr);
  SetTitleButtonsVisible(false);
  Control("progress_tip")->SetTextW(kStartingText);
  static_cast<kit::CTabLayoutUI*>(Control("wizard_setup_tab"))->SelectItem(1, true);
}

void MainFrame::StartProduct() {
  const StartOutcome start = RunProgram(ExecutablePathOf(m_installDir), m_installDir);
  m_log.Write("product", "start", DescribeStart(start));
  JoinInstallThread();
  Close(1);
}

// Waits for the worker and then frees the run, in that order because the thread works on
// *m_install. The worker's notices are posted, not sent, so they cannot block against this wait. A
// second call finds both pointers empty and does nothing.
void MainFrame::JoinInstallThread() {
  if (m_installThread && m_installThread->joinable()) m_installThread->join();
  m_installThread.reset();
  m_install.reset();
}

void MainFrame::OnExitAnswer(bool exit) {
  if (exit) {
    RequestExit();
  } else {
    Control("btn_close")->SetEnabled(true);
  }
}

void MainFrame::RequestExit() {
  if (!m_installRunning) {
    JoinInstallThread();
    Close(1);
    return;
  }
  // Nothing may wait on this thread: the run is asked to stop, and its end
  // (kInstallEndedMessage) closes the window for good.
  m_log.Write("window", "closed", "the installation is asked to stop");
  m_exitRequested = true;
  HideEveryWindow();
  m_install->Cancel();
}

void MainFrame::HideEveryWindow() {
  ::ShowWindow(GetHWND(), SW_HIDE);
  SmartMessageBox::Instance().Hide();
  PathMessageBox::Instance().Hide();
  eulaTxt::Instance().Hide();
  privacypolicyTxt::Instance().Hide();
}

void MainFrame::ApplyInstallEnded() {
  // Cleared before Close, so that a WM_CLOSE handled from here on takes the kit's ordinary path
  // instead of going back to RequestExit. Without an exit request the window stays open and the
  // ended run is kept until a later join.
  m_installRunning = false;
  if (!m_exitRequested) return;
  JoinInstallThread();
  Close(1);
}

void MainFrame::OnEulaClosed(bool) { Control("btn_EULA")->SetEnabled(true); }

void MainFrame::OnPrivacyPolicyClosed(bool) { Control("btn_PrivacyPolicy")->SetEnabled(true); }

void MainFrame::OnInstallProgress(int value, const std::string&) {
  PostInstallProgress(m_notifyWindow, value);
}

void MainFrame::OnInstallStatus(InstallStatus status) { PostInstallStatus(m_notifyWindow, status); }

void MainFrame::OnInstallEnded(InstallOutcome outcome) { PostInstallEnded(m_notifyWindow, outcome); }

void MainFrame::ApplyInstallProgress(int value) {
  static_cast<kit::CProgressUI*>(Control("slr_progress"))->SetValue(value);
  Control("progress_tip")->SetText(PercentText(value));
}

void MainFrame::ApplyInstallStatus(InstallStatus status) {
  const StatusDisplay display = StatusDisplayOf(status);
  if (display.setsBar) static_cast<kit::CProgressUI*>(Control("slr_progress"))->SetValue(display.bar);
  if (display.setsText) Control("progress_tip")->SetText(display.text);
  if (display.isFailure) m_pm.RaiseAccessibleEvent(EVENT_SYSTEM_ALERT, Control("progress_tip"));
  if (display.opensDownloadGuide) OpenDownloadGuide();
  if (display.finishes) ShowFinishPage();
}

void MainFrame::OpenDownloadGuide() {
  const std::optional<StartOutcome> start = OpenInDefaultBrowser(DownloadGuideAddress());
  m_log.Write("download guide", "browser", start ? DescribeStart(*start) : "none registered");
}

void MainFrame::ShowFinishPage() {
  KillTimer(GetHWND(), kBackgroundTimerId);
  // A minimised window has no size to shrink: bring it back first.
  if (IsIconic(GetHWND())) SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
  ChangeWindowHeight(GetHWND(), -m_pm.Scale().Length(kProgressAreaHeight));
  static_cast<kit::CTabLayoutUI*>(Control("wizard_setup_tab"))->SelectItem(2, true);
  SetTitleButtonsVisible(true);
  SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
}

void MainFrame::SetTitleButtonsVisible(bool visible) {
  Control("btn_close")->SetVisible(visible);
  Control("btn_min")->SetVisible(visible);
  Control("logo_png")->SetVisible(visible);
}

void MainFrame::OnBackgroundTimer(UINT_PTR timerId) {
  // HandleMessage passes every timer here, and only the background one may advance the picture.
  if (timerId != kBackgroundTimerId) return;
  m_backgroundIndex = NextBackgroundIndex(m_backgroundIndex);
  Control("progress_png")->SetBkImage(BackgroundImageOf(m_backgroundIndex));
}
