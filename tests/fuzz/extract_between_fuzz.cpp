// The marker search that reads every service answer, on arbitrary answers:
// the version service's three markers, as QueryVersion looks for them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/extract_between.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string answer(reinterpret_cast<const char*>(data), size);
  const std::string code = ExtractBetween(answer, "{\"code\":", ",");
  const std::string address = ExtractBetween(answer, "\"durl\":\"", "\"");
  const std::string version = ExtractBetween(answer, "\"newver\":\"", "\"");
  // Whatever is found lies inside the answer.
  for (const std::string* part : {&code, &address, &version}) {
    if (!part->empty() && answer.find(*part) == std::string::npos) __builtin_trap();
  }
  return 0;
}
