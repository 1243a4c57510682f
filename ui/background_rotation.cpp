/*
 * Cycles through the picture numbers 0 to 2 and builds the matching image attribute.
 */
#include "ui/background_rotation.h"

#include <cstdio>

int NextBackgroundIndex(int current) {
  const int next = current + 1;
  return next > 2 ? 0 : next;
}

std::string BackgroundImageOf(int index) {
  char text[260];
  std::snprintf(text, sizeof text, "file='bg%d.jpg'", index);
  return text;
}
