#pragma once
#include <string>

// The page with manual download instructions on the publisher's site.
std::string DownloadGuideAddress();
