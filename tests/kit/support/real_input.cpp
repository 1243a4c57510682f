/*
 * Plays a list of mouse and keyboard steps as system input. The builders only fill in plain step
 * records; RunInput hands them to a helper thread, which performs them in order while the calling
 * thread pumps messages. An atomic flag tells the pumping thread that the last step has gone out.
 */
#include "tests/kit/support/real_input.h"

#include <atomic>
#include <thread>

#include "tests/kit/support/message_pump.h"

namespace {

void SendMouse(DWORD flags, int data = 0) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  // A negative wheel delta survives the cast as its two's complement bits.
  input.mi.mouseData = static_cast<DWORD>(data);
  SendInput(1, &input, sizeof input);
}

void SendKey(int vk, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = static_cast<WORD>(vk);
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

void Perform(const InputStep& step) {
  switch (step.kind) {
    case InputStep::kMoveTo:
      SetCursorPos(step.pt.x, step.pt.y);
      SendMouse(MOUSEEVENTF_MOVE);  // a zero move: the window sees the pointer arrive
      break;
    case InputStep::kPress:
      SendMouse(MOUSEEVENTF_LEFTDOWN);
      break;
    case InputStep::kRelease:
      SendMouse(MOUSEEVENTF_LEFTUP);
      break;
    case InputStep::kWheel:
      SendMouse(MOUSEEVENTF_WHEEL, step.value);
      break;
    case InputStep::kKey:
      SendKey(step.value, false);
      SendKey(step.value, true);
      break;
    case InputStep::kPause:
      Sleep(static_cast<DWORD>(step.value));
      break;
  }
}

}  // namespace

InputStep MoveTo(POINT screen) { return InputStep{InputStep::kMoveTo, screen, 0}; }

InputStep MoveTo(HWND window, POINT client) {
  // This converts the by-value copy when the step is built, so a window that moves later is not
  // followed.
  ClientToScreen(window, &client);
  return MoveTo(client);
}

InputStep Press() { return InputStep{InputStep::kPress, {}, 0}; }
InputStep Release() { return InputStep{InputStep::kRelease, {}, 0}; }
InputStep Wheel(int delta) { return InputStep{InputStep::kWheel, {}, delta}; }
InputStep Key(int virtualKey) { return InputStep{InputStep::kKey, {}, virtualKey}; }
InputStep Pause(int milliseconds) { return InputStep{InputStep::kPause, {}, milliseconds}; }

void RunInput(const std::vector<InputStep>& steps) {
  std::atomic<bool> done{false};
  std::thread sender([&] {
    for (const auto& step : steps) {
      Perform(step);
      Sleep(40);
    }
    done = true;
  });
  PumpUntil([&] { return done.load(); }, 30000);
  // The join comes after a timeout too, since the thread holds steps and done by reference.
  sender.join();
  // Input already sent may still be unhandled when the flag is set, so pump a little longer.
  PumpFor(150);
}

void ClickAt(HWND window, POINT client) { RunInput({MoveTo(window, client), Press(), Release()}); }
