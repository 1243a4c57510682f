#pragma once
#include <string>

// The progress page's pictures run bg1, bg2, bg0, bg1, ... one per tick.
constexpr unsigned kBackgroundTimerId = 2019;
constexpr unsigned kBackgroundTimerPeriodMs = 3000;

int NextBackgroundIndex(int current);
std::string BackgroundImageOf(int index);
