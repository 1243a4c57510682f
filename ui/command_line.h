#pragma once
#include <string>

// What the installer was asked to do on its command line. Switches are
// case-insensitive and start with "/" or "-":
//   /S or /quiet   install with no window and do not start the product
//   /D=<folder>    the base folder; the last argument, taken whole (spaces
//                  allowed, no quotes)
//   /LOG=<file>    where the log goes (quotes allowed around the path)
//   /FULL          download the whole archive even over an earlier
//                  installation
//   /?             show the usage
struct CommandLine {
  bool silent = false;
  bool usage = false;     // /? was given
  bool fullDownload = false;
  bool invalid = false;   // an unknown switch, a stray word or an empty value
  std::string baseFolder;
  std::string logPath;
};

// Parses the arguments that follow the program's name.
CommandLine ParseCommandLine(const std::string& arguments);

// The part of a whole command line (as GetCommandLine gives it) that
// follows the program's name, quoted or not.
std::string ArgumentsOf(const std::string& commandLine);

// The usage text shown for /? and for a command line that is not understood.
extern const char kUsageText[];
