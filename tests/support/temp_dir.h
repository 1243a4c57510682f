#pragma once
#include <string>

// A fresh folder under the Windows temporary folder, removed with everything
// in it (read-only files included) when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

// Removes a file or folder tree; true when nothing is left.
bool RemoveTree(const std::string& path);
// Whole content of a file, or "" when it cannot be read.
std::string ReadFileBytes(const std::string& path);
// Writes (replaces) a file; creates no folders.
bool WriteFileBytes(const std::string& path, const std::string& bytes);
// Windows path (Z:\...) of a Linux path, and back.
std::string WindowsPathOf(const std::string& unixPath);
std::string UnixPathOf(const std::string& windowsPath);
