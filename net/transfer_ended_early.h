#pragma once
#include <curl/curl.h>

// Results that mean the answer stopped coming, not that it was wrong: what
// arrived so far may be kept and the rest asked for.
bool TransferEndedEarly(CURLcode result);
