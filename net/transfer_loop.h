#pragma once
#include <curl/curl.h>

// Runs the transfer set up on `easy` to its end, as curl_easy_perform does,
// and returns its result. While data keeps arriving the transfer is driven
// again at once; it waits on the socket only after a pass that brought
// nothing. curl_easy_perform waits before every pass, and under Wine each
// wait is several round trips to the server, which bounded downloads.
CURLcode PerformTransfer(CURL* easy);
