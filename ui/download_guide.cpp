#include "ui/download_guide.h"

#include "engine/identity/product_identity.h"

std::string DownloadGuideAddress() {
  return std::string("https://") + PublisherSiteHost + "/download-guide.html";
}
