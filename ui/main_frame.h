#pragma once
#include <memory>
#include <string>
#include <thread>

#include "engine/install_observer.h"
#include "kit/kit.h"

// The installer's main window and the owner of the wizard: page 0 chooses
// the folder, page 1 shows the installation, page 2 finishes.
class MainFrame : public kit::WindowImplBase, public InstallObserver {
 public:
  MainFrame();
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
  void SetProductFolder(const std::string& productFolder) override;
  void OnInstallProgress(int value, const std::string& text) override;
  void OnInstallStatus(int code) override;

  void OnBackgroundTimer(UINT_PTR timerId);

 private:
  kit::CControlUI* Control(const char* name) { return m_pm.FindControl(name); }
  void ShowMore();
  void HideMore();
  void ChooseFolder();
  void StartInstallation();
  void StartProduct();
  void JoinInstallThread();
  void ApplyInstallProgress(int value);
  void ApplyInstallStatus(int code);
  void ShowFinishPage();
  void SetTitleButtonsVisible(bool visible);

  std::string m_installDir;
  bool m_moreShown = false;
  std::shared_ptr<std::thread> m_installThread;
  int m_backgroundIndex = 0;
  // Where the worker posts its values; fixed before the worker starts.
  HWND m_notifyWindow = nullptr;
};
