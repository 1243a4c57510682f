/*
 * Substitutes text by building a second string and swapping it in at the end.
 */
#include "desktop/replace_all.h"

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // An empty pattern would match everywhere and never advance.
  if (text.empty() || from.empty() || from == to) return;
  std::string result;
  size_t start = 0;
  for (size_t found = text.find(from); found != std::string::npos;
       found = text.find(from, start)) {
    result.append(text, start, found - start).append(to);
    start = found + from.size();
  }
  // A match moves start to at least 1, since from is not empty; 0 means there was none.
  if (start == 0) return;
  result.append(text, start, std::string::npos);
  text.swap(result);
}
