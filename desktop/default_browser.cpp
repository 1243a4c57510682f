#include "desktop/default_browser.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "desktop/browser_command.h"
#include "desktop/list_value_texts.h"
#include "win/reg_key.h"
#include "win/registry_text.h"

namespace {

const char kUserChoiceKey[] =
    "Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\http\\UserChoice";
const char kCommandSuffix[] = "\\shell\\open\\command";
const char kFallbackCommandKey[] = "http\\shell\\open\\command";
const DWORD kProgidBytes = 260;
const DWORD kFallbackBytes = 256;

// The user's choice when that key exists, even if it names nothing;
// ".html" only when it does not.
std::string DefaultProgid() {
  std::string progid = "htmlfile";
  win::RegKey choice;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kUserChoiceKey, 0, KEY_READ, choice.put()) ==
      ERROR_SUCCESS) {
    win::ReadRegistryText(choice.get(), "Progid", kProgidBytes, progid);
    return progid;
  }
  win::RegKey html;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, ".html", 0, KEY_READ, html.put()) == ERROR_SUCCESS)
    win::ReadRegistryText(html.get(), "", kProgidBytes, progid);
  return progid;
}

// The first value of the fallback key. False when it cannot be read whole:
// a cut command is not started.
bool FirstValueText(HKEY key, std::string& text) {
  char name[kFallbackBytes] = {};
  DWORD nameChars = sizeof name;
  char data[kFallbackBytes] = {};
  DWORD size = sizeof data;
  // A name or data that does not fit its 256 bytes makes this call fail with ERROR_MORE_DATA,
  // which is how an overlong command is turned down.
  if (RegEnumValueA(key, 0, name, &nameChars, nullptr, nullptr, reinterpret_cast<BYTE*>(data),
                    &size) != ERROR_SUCCESS)
    return false;
  // The registry may hold text without a final zero, so size bounds the scan.
  text.assign(data, strnlen(data, size));
  return true;
}

std::optional<StartOutcome> Start(const std::string& command, const std::string& address) {
  const std::string line = BrowserCommandLine(command, address);
  if (line.empty()) return std::nullopt;
  const ProgramAndArguments split = SplitCommandLine(line);
  if (split.program.empty()) return std::nullopt;
  return StartForUser(split.program, split.arguments, std::string());
}

}  // namespace

std::optional<StartOutcome> OpenInDefaultBrowser(const std::string& address) {
  const std::string commandKey = DefaultProgid() + kCommandSuffix;
  win::RegKey classes;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, nullptr, 0, KEY_READ, classes.put()) != ERROR_SUCCESS)
    return std::nullopt;

  win::RegKey command;
  if (RegOpenKeyExA(classes.get(), commandKey.c_str(), 0, KEY_READ, command.put()) ==
      ERROR_SUCCESS) {
    return Start(ChooseBrowserCommand(ListValueTexts(command.get())), address);
  }
  if (RegOpenKeyExA(classes.get(), kFallbackCommandKey, 0, KEY_READ, command.put()) !=
      ERROR_SUCCESS)
    return std::nullopt;
  std::string text;
  if (!FirstValueText(command.get(), text)) return std::nullopt;
  return Start(text, address);
}
