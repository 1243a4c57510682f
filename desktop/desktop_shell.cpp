#include "desktop/desktop_shell.h"

#include <exdisp.h>
#include <servprov.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>

#include "win/ansi_text.h"
#include "win/bstr.h"
#include "win/com_ptr.h"

namespace {

// A VARIANT that borrows a BSTR, or stays empty (the parameter left out)
// for an empty text.
VARIANT TextArgument(const win::Bstr& text) {
  VARIANT v;
  VariantInit(&v);
  if (SysStringLen(text.get()) > 0) {
    v.vt = VT_BSTR;
    v.bstrVal = text.get();
  }
  return v;
}

// The desktop's shell dispatch: the desktop window of IShellWindows, its
// browser's active view, that view's background object and its Application.
HRESULT DesktopShellDispatch(win::ComPtr<IShellDispatch2>& shell) {
  win::ComPtr<IShellWindows> windows;
  HRESULT hr = CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_ALL, IID_IShellWindows,
                                windows.put_void());
  if (FAILED(hr)) return hr;
  VARIANT location, root;
  VariantInit(&location);
  VariantInit(&root);
  long desktopWindow = 0;
  win::ComPtr<IDispatch> desktop;
  hr = windows->FindWindowSW(&location, &root, SWC_DESKTOP, &desktopWindow, SWFO_NEEDDISPATCH,
                             desktop.put());
  if (hr != S_OK) return FAILED(hr) ? hr : E_NOINTERFACE;  // S_FALSE: no desktop window
  if (!desktop) return E_NOINTERFACE;
  win::ComPtr<IServiceProvider> services;
  hr = desktop->QueryInterface(IID_IServiceProvider, services.put_void());
  if (FAILED(hr)) return hr;
  win::ComPtr<IShellBrowser> browser;
  hr = services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.put_void());
  if (FAILED(hr)) return hr;
  win::ComPtr<IShellView> view;
  hr = browser->QueryActiveShellView(view.put());
  if (FAILED(hr)) return hr;
  if (!view) return E_NOINTERFACE;
  win::ComPtr<IDispatch> background;
  hr = view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.put_void());
  if (FAILED(hr)) return hr;
  win::ComPtr<IShellFolderViewDual> folderView;
  hr = background->QueryInterface(IID_IShellFolderViewDual, folderView.put_void());
  if (FAILED(hr)) return hr;
  win::ComPtr<IDispatch> application;
  hr = folderView->get_Application(application.put());
  if (FAILED(hr)) return hr;
  if (!application) return E_NOINTERFACE;
  return application->QueryInterface(IID_IShellDispatch2, shell.put_void());
}

}  // namespace

DesktopShellStart StartThroughDesktopShell(const std::string& program, const std::string& arguments,
                                           const std::string& workingFolder) {
  DesktopShellStart start;
  win::ComPtr<IShellDispatch2> shell;
  start.result = DesktopShellDispatch(shell);
  if (FAILED(start.result)) return start;
  start.shellAnswered = true;

  const win::Bstr file(win::WideFromAnsi(program));
  const win::Bstr args(win::WideFromAnsi(arguments));
  const win::Bstr folder(win::WideFromAnsi(workingFolder));
  const win::Bstr verb(L"open");
  if (!file || !verb) {
    start.result = E_OUTOFMEMORY;
    return start;
  }
  VARIANT show;
  VariantInit(&show);
  show.vt = VT_I4;
  show.lVal = SW_SHOWNORMAL;
  start.result = shell->ShellExecute(file.get(), TextArgument(args), TextArgument(folder),
                                     TextArgument(verb), show);
  return start;
}
