#include "ui/status_display.h"

#include "engine/install.h"

namespace {

StatusDisplay Percent(int value) {
  StatusDisplay d;
  d.setsBar = true;
  d.bar = value;
  d.setsText = true;
  d.text = PercentText(value);
  return d;
}

StatusDisplay Failure(const char* text) {
  StatusDisplay d;
  d.setsText = true;
  d.text = text;
  d.opensDownloadGuide = true;
  return d;
}

}  // namespace

std::string PercentText(int value) { return std::to_string(value) + "%"; }

StatusDisplay StatusDisplayOf(int code) {
  switch (code) {
    case Started: return Percent(2);
    case Downloading: return Percent(5);
    case Unpacking: return Percent(85);
    case Unpacked: return Percent(95);
    case ShortcutsCreated: return Percent(98);
    case DownloadFailed: return Failure("download error");
    case UnpackFailed: return Failure("Unzip error");
    default: {
      StatusDisplay d;
      d.finishes = true;
      return d;
    }
  }
}
