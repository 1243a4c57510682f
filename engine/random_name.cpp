#include "engine/random_name.h"

#include <cstdlib>
#include <ctime>

std::string MakeRandomName(int length) {
  // 63 characters: the digit 0 stands at both ends of the digit run.
  static const char kAlphabet[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ01234567890";
  static_assert(sizeof kAlphabet - 1 == 63, "alphabet of 63 characters");
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  std::string name;
  for (int i = 0; i < length; ++i) name += kAlphabet[std::rand() % 63];
  return name;
}
