// Times the installer's main window inside the process, beside a minimal
// Win32 window doing the same steps:
//   bench_kit startup   entry point to the end of the main window's first paint
//   bench_kit minimal   the same for a window that only fills its client area
//   bench_kit paint     full repaints and mouse moves of the main window and of
//                       the minimal window
// Output: one "name=value" per line, times in milliseconds or microseconds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "kit/kit.h"
#include "ui/main_frame.h"

namespace {

constexpr DWORD kInstallerStyle = 0x96C80000;
constexpr int kWindowWidth = 658;
constexpr int kWindowHeight = 357;
constexpr int kRepaints = 200;
constexpr int kMoves = 2000;
// Two blank spots of page 0, in layout pixels.
constexpr POINT kBlankA{60, 300};
constexpr POINT kBlankB{80, 310};

class Clock {
 public:
  Clock() {
    QueryPerformanceFrequency(&freq_);
    QueryPerformanceCounter(&start_);
  }
  double Ms() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart - start_.QuadPart) * 1000.0 / double(freq_.QuadPart);
  }

 private:
  LARGE_INTEGER freq_, start_;
};

void Print(const char* name, double value) {
  std::printf("%s=%.3f\n", name, value);
  std::fflush(stdout);
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

LRESULT CALLBACK MinimalProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND OpenMinimal(HINSTANCE instance) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = MinimalProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.lpszClassName = "BenchMinimalWindow";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "minimal", WS_POPUP, 100, 100, kWindowWidth,
                              kWindowHeight, nullptr, nullptr, instance, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  return hwnd;
}

// The start-up steps of the installer's entry point, ending with a
// synchronous first paint.
std::unique_ptr<MainFrame> OpenInstaller(HINSTANCE instance, RunLog& log) {
  kit::CPaintManagerUI::SetInstance(instance);
  CoInitialize(nullptr);
  auto frame = std::make_unique<MainFrame>("", false, log);
  if (!frame->Create(nullptr, "CorvantaTransferSetup", kInstallerStyle, 0, 0, 0, 0, 0)) return nullptr;
  frame->CenterWindow();
  ::ShowWindow(frame->GetHWND(), SW_SHOW);
  UpdateWindow(frame->GetHWND());
  return frame;
}

double MedianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Microseconds of one full repaint (invalidate everything, paint now).
double RepaintUs(HWND hwnd) {
  for (int i = 0; i < 5; ++i) {  // warm: images decoded, fonts made
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
  }
  std::vector<double> times;
  for (int i = 0; i < kRepaints; ++i) {
    Clock c;
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    times.push_back(c.Ms() * 1000.0);
  }
  return MedianOf(times);
}

// Microseconds of a mouse move between a and b, with the paint it causes.
double MoveUs(HWND hwnd, POINT a, POINT b) {
  std::vector<double> times;
  for (int i = 0; i < kMoves; ++i) {
    POINT p = i % 2 ? b : a;
    Clock c;
    SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    UpdateWindow(hwnd);
    times.push_back(c.Ms() * 1000.0);
  }
  Pump();
  return MedianOf(times);
}

POINT CenterOf(kit::CControlUI* c) {
  const RECT& r = c->GetPos();
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

int Paint(HINSTANCE instance) {
  RunLog log;  // not opened
  std::unique_ptr<MainFrame> frame = OpenInstaller(instance, log);
  if (!frame) return 1;
  HWND hwnd = frame->GetHWND();
  Pump();
  kit::CPaintManagerUI& pm = frame->GetPaintManager();
  const kit::DpiScale& scale = pm.Scale();
  const POINT blankA{scale.Length(kBlankA.x), scale.Length(kBlankA.y)};
  const POINT blankB{scale.Length(kBlankB.x), scale.Length(kBlankB.y)};
  Print("dpi", scale.dpi());
  POINT install = CenterOf(pm.FindControl("btn_install"));
  Print("installer_repaint_us", RepaintUs(hwnd));
  Print("installer_move_blank_us", MoveUs(hwnd, blankA, blankB));
  Print("installer_move_on_off_button_us", MoveUs(hwnd, blankA, install));
  frame->OnControlClick(pm.FindControl("btn_show_more"));  // the path row with its native field
  Pump();
  Print("installer_panel_repaint_us", RepaintUs(hwnd));
  Print("installer_panel_move_blank_us", MoveUs(hwnd, blankA, blankB));

  HWND minimal = OpenMinimal(instance);
  Pump();
  Print("minimal_repaint_us", RepaintUs(minimal));
  Print("minimal_move_us", MoveUs(minimal, kBlankA, kBlankB));
  DestroyWindow(minimal);
  DestroyWindow(hwnd);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Clock clock;  // the entry point
  HINSTANCE instance = GetModuleHandleA(nullptr);
  const char* cmdLine = argc > 1 ? argv[1] : "";
  if (std::strcmp(cmdLine, "startup") == 0) {
    RunLog log;  // not opened
    std::unique_ptr<MainFrame> frame = OpenInstaller(instance, log);
    if (!frame) return 1;
    Print("startup_ms", clock.Ms());
    return 0;
  }
  if (std::strcmp(cmdLine, "minimal") == 0) {
    OpenMinimal(instance);
    Print("startup_ms", clock.Ms());
    return 0;
  }
  if (std::strcmp(cmdLine, "paint") == 0) return Paint(instance);
  std::fprintf(stderr, "usage: bench_kit startup|minimal|paint\n");
  return 2;
}
