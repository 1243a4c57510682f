// libcurl's global state lives for the whole process: initialised before the
// entry point (and before any thread exists), cleaned up at process exit.
#include <curl/curl.h>

#include <cstdlib>

namespace {

void CleanUpCurl() { curl_global_cleanup(); }

struct CurlGlobalInit {
  CurlGlobalInit() {
    curl_global_init(CURL_GLOBAL_ALL);
    std::atexit(CleanUpCurl);
  }
};

const CurlGlobalInit curl_global_init_at_start_up;

}  // namespace
