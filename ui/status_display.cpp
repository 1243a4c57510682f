#include "ui/status_display.h"


namespace {

StatusDisplay Percent(int value) {
  StatusDisplay d;
  d.setsBar = true;
  d.bar = value;
  d.setsText = true;
  d.text = PercentText(value);
  return d;
}

StatusDisplay Text(const char* text) {
  StatusDisplay d;
  d.setsText = true;
  d.text = text;
  return d;
}

StatusDisplay Failure(const char* text) {
  StatusDisplay d;
  d.setsText = true;
  d.text = text;
  d.opensDownloadGuide = true;
  d.isFailure = true;
  return d;
}

}  // namespace

std::string PercentText(int value) { return std::to_string(value) + "%"; }

StatusDisplay StatusDisplayOf(InstallStatus status) {
  switch (status) {
    case InstallStatus::Started: return Percent(2);
    case InstallStatus::Downloading: return Percent(5);
    case InstallStatus::Unpacking: return Percent(85);
    case InstallStatus::Unpacked: return Percent(95);
    case InstallStatus::ShortcutsCreated: return Percent(98);
    case InstallStatus::WaitingForFilesInUse: return Text("Waiting for files in use...");
    case InstallStatus::DownloadFailed: return Failure("download error");
    case InstallStatus::UnpackFailed: return Failure("Unzip error");
    default: {
      StatusDisplay d;
      d.finishes = true;
      return d;
    }
  }
}
