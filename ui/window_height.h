#pragma once
#include <windows.h>

// Keeps the window's left and top edges and width, changes its height by
// delta pixels and repaints it.
void ChangeWindowHeight(HWND window, int delta);
