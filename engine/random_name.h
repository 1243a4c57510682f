#pragma once
#include <string>

// A name of `length` characters drawn with srand(time)/rand(); two calls in
// the same second give the same name.
std::string MakeRandomName(int length);
