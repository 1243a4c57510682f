#pragma once
#include <memory>
#include <string>
#include <thread>

#include "engine/install.h"
#include "engine/install_observer.h"
#include "kit/kit.h"

// The installer's main window and the owner of the wizard: page 0 chooses
// the folder, page 1 shows the installation, page 2 finishes.
class MainFrame : public kit::WindowImplBase, public InstallObserver {
 public:
  // proposedFolder (may be empty) is shown instead of the recorded folder;
  // the log receives the window's decisions and each run's steps;
  // wholeArchive (/FULL): every run downloads the whole archive.
  MainFrame(const std::string& proposedFolder, bool wholeArchive, RunLog& log);
  ~MainFrame() override;

  // kit::WindowImplBase
  std::string GetWindowClassName() const override { return "CorvantaInstallGui"; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage(HWND hWnd) override;
  void InitWindow() override;
  std::string GetSkinFolder() const override { return ""; }
  std::string GetSkinFile() const override { return "install.xml"; }
  LRESULT ResponseDefaultKeyEvent(WPARAM key) override;
  kit::ResourceType GetResourceType() const override { return kit::ResourceType::kZipResource; }
  int GetResourceID() const override { return 151; }
  LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& handled) override;
  void Notify(kit::TNotifyUI& msg) override;
  kit::CControlUI* CreateControl(const std::string& className) override { return nullptr; }

  void OnControlClick(kit::CControlUI* sender);
  void OnExitAnswer(bool exit);
  void OnEulaClosed(bool);
  void OnPrivacyPolicyClosed(bool);

  // InstallObserver: called on the worker thread; only posts to this window.
  void OnInstallProgress(int value, const std::string& text) override;
  void OnInstallStatus(InstallStatus status) override;
  void OnInstallEnded(InstallOutcome outcome) override;

  void OnBackgroundTimer(UINT_PTR timerId);

 private:
  kit::CControlUI* Control(const char* name) { return m_pm.FindControl(name); }
  void ShowMore();
  void HideMore();
  void ChooseFolder();
  void StartInstallation();
  void StartProduct();
  void JoinInstallThread();
  void RequestExit();
  void HideEveryWindow();
  void ApplyInstallProgress(int value);
  void ApplyInstallStatus(InstallStatus status);
  void ApplyInstallEnded();
  void OpenDownloadGuide();
  void ShowFinishPage();
  void SetTitleButtonsVisible(bool visible);

  std::string m_installDir;
  bool m_moreShown = false;
  RunLog& m_log;
  const bool m_wholeArchive;
  // The run outlives its thread: both go together in JoinInstallThread.
  std::unique_ptr<Install> m_install;
  std::shared_ptr<std::thread> m_installThread;
  // Set when the thread starts, cleared when its end reaches this thread.
  bool m_installRunning = false;
  // An exit was asked for while installing: close once the run has stopped.
  bool m_exitRequested = false;
  int m_backgroundIndex = 0;
  // Where the worker posts its values; fixed before the worker starts.
  HWND m_notifyWindow = nullptr;
};
