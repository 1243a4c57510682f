#pragma once
#include <windows.h>

#include <vector>

// One step of real user input, sent with SendInput (the pointer is placed
// with SetCursorPos and then moved by the input).
struct InputStep {
  enum Kind { kMoveTo, kPress, kRelease, kWheel, kKey, kPause } kind;
  POINT pt = {};   // kMoveTo: screen point
  int value = 0;   // kWheel: delta; kKey: virtual key; kPause: milliseconds
};

InputStep MoveTo(POINT screen);
InputStep MoveTo(HWND window, POINT client);
InputStep Press();
InputStep Release();
InputStep Wheel(int delta);
InputStep Key(int virtualKey);
InputStep Pause(int milliseconds);

// Sends the steps from another thread, a little apart, while this thread
// dispatches messages (a window's move loop may hold it). Returns when all
// were sent and the messages they caused were handled.
void RunInput(const std::vector<InputStep>& steps);

// A left click at a client point of a window.
void ClickAt(HWND window, POINT client);
