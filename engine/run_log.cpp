/*
 * Keeps the run's log. Write builds a complete line, then takes the mutex that guards the handle
 * and passes the line on in a single WriteFile call, so lines from different threads don't mix.
 * Only the detail goes through OneLine and Utf8Of; step and outcome are written as given. Until
 * Open has succeeded, Write drops its lines.
 */
#include "engine/run_log.h"

#include <cstdio>

namespace {

// ANSI text from the rest of the installer, as UTF-8 for the file.
std::string Utf8Of(const std::string& ansi) {
  if (ansi.empty()) return ansi;
  // Each conversion is called twice, first without a buffer to learn the length. Passing the size
  // instead of -1 keeps a terminating null out of the result. When a length can't be obtained, the
  // ANSI bytes are returned unchanged so the detail still reaches the log.
  const int wideLength = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()),
                                             nullptr, 0);
  if (wideLength <= 0) return ansi;
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &wide[0],
                      wideLength);
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return ansi;
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, &utf8[0], length, nullptr, nullptr);
  return utf8;
}

// One line per entry: line breaks inside a detail become spaces.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

}  // namespace

bool RunLog::Open(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  path_ = path;
  // Others may open the log for reading during the run, but not for writing or deletion.
  file_.reset(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  return file_.valid();
}

void RunLog::Write(const std::string& step, const std::string& outcome,
                   const std::string& detail) {
  // Taken before the lock, so lines from two threads can land slightly out of time order.
  SYSTEMTIME now;
  GetLocalTime(&now);
  char time[32];
  std::snprintf(time, sizeof time, "%04u-%02u-%02u %02u:%02u:%02u.%03u", now.wYear, now.wMonth,
                now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
  const std::string line = std::string(time) + "  " + step + "  " + outcome + "  " +
                           Utf8Of(OneLine(detail)) + "\r\n";
  std::lock_guard<std::mutex> lock(mutex_);
  if (!file_) return;
  DWORD written = 0;
  WriteFile(file_.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

std::string DefaultLogPath(const std::string& temporaryFolder, const SYSTEMTIME& now) {
  char name[64];
  std::snprintf(name, sizeof name, "CorvantaTransferSetup_%04u%02u%02u_%02u%02u%02u.log", now.wYear,
                now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
  // No separator is added, so temporaryFolder must already end in a backslash, as GetTempPath
  // returns it.
  return temporaryFolder + name;
}

std::string LoggableAddress(const std::string& address) {
  // "/a.zip?k=1" becomes "/a.zip". With neither mark present, find_first_of gives npos and substr
  // keeps the whole address.
  return address.substr(0, address.find_first_of("?#"));
}
