// Does what a screen reader does, from a process of its own: reads a window's
// accessible tree, presses a control by its default action, and listens to
// the events of the window's process. One JSON object per output line.
//   screen_reader_client tree <window title>
//   screen_reader_client press <window title> <control name>
//   screen_reader_client watch <window title> <output file> <stop file>
// tree: one line for the window ("window") and one per child ("child"):
//   id, role, name, value, state, place (screen x, y, width, height), action;
//   the window's line also names the child the tree marks focused.
// watch: one line per event of the window's process on a client area: the
//   event, its place in the order of delivery (seq), when it was raised (ms
//   from the start of the watch), the child id and what
//   that child said when the event was read;
//   a focus event also carries the child that the tree marks focused then.
//   Ends when the stop file appears or the process ends.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD kWindowWaitMs = 60000;
constexpr DWORD kPollMs = 50;

std::string Utf8(const std::wstring& w) {
  if (w.empty()) return "";
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), &s[0], n, nullptr, nullptr);
  return s;
}

std::string Json(const std::wstring& w) {
  std::string out = "\"";
  for (char c : Utf8(w)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);
      out += esc;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::wstring Take(BSTR b) {
  std::wstring s = b ? std::wstring(b, SysStringLen(b)) : std::wstring();
  SysFreeString(b);
  return s;
}

VARIANT Child(long id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

// What one element of the tree says, as a JSON member list.
std::string Describe(IAccessible* acc, const VARIANT& child) {
  BSTR b = nullptr;
  acc->get_accName(child, &b);
  std::wstring name = Take(b);
  b = nullptr;
  acc->get_accValue(child, &b);
  std::wstring value = Take(b);
  b = nullptr;
  acc->get_accDefaultAction(child, &b);
  std::wstring action = Take(b);
  VARIANT role, state;
  VariantInit(&role);
  VariantInit(&state);
  acc->get_accRole(child, &role);
  acc->get_accState(child, &state);
  long x = 0, y = 0, w = 0, h = 0;
  acc->accLocation(&x, &y, &w, &h, child);
  char numbers[160];
  std::snprintf(numbers, sizeof numbers, "\"role\": %ld, \"state\": %ld, \"place\": [%ld, %ld, %ld, %ld]",
                role.vt == VT_I4 ? role.lVal : -1, state.vt == VT_I4 ? state.lVal : -1, x, y, w, h);
  return std::string(numbers) + ", \"name\": " + Json(name) + ", \"value\": " + Json(value) +
         ", \"action\": " + Json(action);
}

long FocusedChild(IAccessible* acc) {
  VARIANT focus;
  VariantInit(&focus);
  if (acc->get_accFocus(&focus) != S_OK) return -1;
  return focus.vt == VT_I4 ? focus.lVal : -1;
}

HWND WaitForWindow(const char* title) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < kWindowWaitMs) {
    if (HWND w = FindWindowA(nullptr, title)) return w;
    Sleep(kPollMs);
  }
  return nullptr;
}

IAccessible* ClientOf(HWND window) {
  IAccessible* acc = nullptr;
  if (AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&acc)) != S_OK) {
    return nullptr;
  }
  return acc;
}

std::vector<long> ChildIds(IAccessible* acc) {
  long count = 0;
  acc->get_accChildCount(&count);
  std::vector<VARIANT> children(static_cast<size_t>(count > 0 ? count : 0));
  long got = 0;
  std::vector<long> ids;
  if (count > 0 && SUCCEEDED(AccessibleChildren(acc, 0, count, children.data(), &got))) {
    for (long i = 0; i < got; ++i) {
      if (children[i].vt == VT_I4) ids.push_back(children[i].lVal);
      VariantClear(&children[i]);
    }
  }
  return ids;
}

int Tree(HWND window) {
  IAccessible* acc = ClientOf(window);
  if (acc == nullptr) return 3;
  std::printf("{\"kind\": \"window\", \"focus\": %ld, %s}\n", FocusedChild(acc),
              Describe(acc, Child(CHILDID_SELF)).c_str());
  for (long id : ChildIds(acc)) {
    std::printf("{\"kind\": \"child\", \"id\": %ld, %s}\n", id, Describe(acc, Child(id)).c_str());
  }
  acc->Release();
  return 0;
}

int Press(HWND window, const std::wstring& name) {
  IAccessible* acc = ClientOf(window);
  if (acc == nullptr) return 3;
  int result = 4;
  for (long id : ChildIds(acc)) {
    BSTR b = nullptr;
    acc->get_accName(Child(id), &b);
    if (Take(b) == name) {
      result = acc->accDoDefaultAction(Child(id)) == S_OK ? 0 : 5;
      break;
    }
  }
  acc->Release();
  return result;
}

// The watch: state of the one hook callback of this thread.
struct Watch {
  DWORD pid = 0;
  FILE* out = nullptr;
  DWORD start = 0;
  long delivered = 0;  // events in the order they came; resolving one lets the next in
};
Watch g_watch;

const char* EventName(DWORD event) {
  switch (event) {
    case EVENT_OBJECT_FOCUS: return "focus";
    case EVENT_OBJECT_SHOW: return "show";
    case EVENT_OBJECT_HIDE: return "hide";
    case EVENT_OBJECT_NAMECHANGE: return "name";
    case EVENT_OBJECT_VALUECHANGE: return "value";
    case EVENT_OBJECT_STATECHANGE: return "state";
    case EVENT_SYSTEM_ALERT: return "alert";
    default: return nullptr;
  }
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD,
                      DWORD raisedAt) {
  // Hooked for every process: Wine delivers nothing to an out-of-context
  // hook that names one.
  DWORD pid = 0;
  if (hwnd == nullptr || object != OBJID_CLIENT || EventName(event) == nullptr) return;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != g_watch.pid) return;
  const long seq = ++g_watch.delivered;
  char cls[64] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  char title[128] = {};
  GetWindowTextA(hwnd, title, sizeof title);
  std::string line = "{\"event\": \"" + std::string(EventName(event)) + "\", \"seq\": " +
                     std::to_string(seq) + ", \"ms\": " +
                     std::to_string(static_cast<LONG>(raisedAt - g_watch.start)) + ", \"window\": " +
                     Json(std::wstring(title, title + strlen(title))) + ", \"class\": " +
                     Json(std::wstring(cls, cls + strlen(cls))) + ", \"id\": " + std::to_string(child);
  IAccessible* acc = nullptr;
  VARIANT v;
  VariantInit(&v);
  if (AccessibleObjectFromEvent(hwnd, object, child, &acc, &v) == S_OK && acc) {
    line += ", " + Describe(acc, v);
    acc->Release();
    if (event == EVENT_OBJECT_FOCUS) {
      if (IAccessible* client = ClientOf(hwnd)) {
        line += ", \"tree_focus\": " + std::to_string(FocusedChild(client));
        client->Release();
      }
    }
  } else {
    line += ", \"unresolved\": true";
  }
  std::fprintf(g_watch.out, "%s}\n", line.c_str());
  std::fflush(g_watch.out);
}

int WatchEvents(HWND window, const char* outPath, const char* stopPath) {
  GetWindowThreadProcessId(window, &g_watch.pid);
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, g_watch.pid);
  g_watch.out = std::fopen(outPath, "w");
  if (g_watch.out == nullptr) return 3;
  g_watch.start = GetTickCount();
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, OnEvent, 0, 0,
                                       WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
  if (hook == nullptr) return 4;
  std::fprintf(g_watch.out, "{\"event\": \"listening\", \"pid\": %lu}\n", g_watch.pid);
  std::fflush(g_watch.out);
  while (GetFileAttributesA(stopPath) == INVALID_FILE_ATTRIBUTES) {
    DWORD n = process ? 1 : 0;
    DWORD r = MsgWaitForMultipleObjects(n, &process, FALSE, kPollMs, QS_ALLINPUT);
    if (n && r == WAIT_OBJECT_0) break;  // the installer ended
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  UnhookWinEvent(hook);
  std::fprintf(g_watch.out, "{\"event\": \"stopped\"}\n");
  std::fclose(g_watch.out);
  if (process) CloseHandle(process);
  return 0;
}

std::wstring Wide(const char* s) {
  int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
  std::wstring w(static_cast<size_t>(n > 0 ? n - 1 : 0), L'\0');
  if (n > 1) MultiByteToWideChar(CP_UTF8, 0, s, -1, &w[0], n);
  return w;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: screen_reader_client tree|press|watch <window title> ...\n");
    return 2;
  }
  CoInitialize(nullptr);
  const std::string command = argv[1];
  HWND window = WaitForWindow(argv[2]);
  if (window == nullptr) return 3;
  int result = 2;
  if (command == "tree") result = Tree(window);
  if (command == "press" && argc == 4) result = Press(window, Wide(argv[3]));
  if (command == "watch" && argc == 5) result = WatchEvents(window, argv[3], argv[4]);
  CoUninitialize();
  return result;
}
