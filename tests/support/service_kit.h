#pragma once
#include <string>
#include <vector>

// Client of the local service kit (tests/services/servicekit.py) that
// run-test.sh starts beside every test exe.
namespace kit {

// Port of a listener: "http", "https", "rogue" or "wronghost".
int Port(const std::string& listener);

// "http://127.0.0.1:<port><path>" or "https://...", by listener.
std::string Url(const std::string& listener, const std::string& path);

struct Route {
  int status = 200;
  std::string mode = "normal";  // close_mid, no_length, stall, redirect, chunked_slow, entity
  std::string body;             // answer body (ignored when file or size is set)
  std::string file;             // a path on the Linux side served as the body (entity too)
  long long size = -1;          // generated pattern body of this many bytes
  std::string location;         // for redirect
  std::string contentType;
  int rate = 0;                 // chunked_slow: bytes per 100 ms
  // entity: a body that takes range requests (see servicekit.py).
  std::string etag;             // sent quoted; "" sends none
  std::string lastModified;     // "" sends none
  std::string changedLastModified;  // the changed entity's; "" keeps lastModified
  bool changes = false;         // another entity from the second request on
  // honour (default), ignore, wrong_start, wrong_total, overlong,
  // overlong_unsized, unsized, unnamed
  std::string range;
  bool ignoresIfRange = false;  // ranges answered whatever If-Range names
  std::string cuts;             // "N,M": cut once at each of these entity bytes
  long long cutAlways = -1;     // cut at this entity byte on every request
  long long stallAt = -1;       // once, the answer stops at this entity byte
  int rangeFrom = 0;            // for closed and suffix ranges, `range` holds from this request on
  int changeFrom = 0;           // another entity from this request on (1-based)
  bool refuseSuffix = false;    // "bytes=-<n>" answered 416
  bool refuseMultiple = false;  // several ranges in one request answered 416
};

struct Request {
  std::string listener, method, path, headers, body;
  std::string Header(const std::string& name) const;  // "" when absent
};

bool Reset();
bool SetRoute(const std::string& path, const Route& route);
std::vector<Request> Requests(const std::string& path);

// Body bytes an entity route has sent, over all its requests.
long long BytesSent(const std::string& path);

// Pattern bytes that a Route with `size` serves: byte i is (i % 256).
std::string PatternBytes(size_t n);
// The entity a changing route serves from its second request on.
std::string ChangedPatternBytes(size_t n);

}  // namespace kit
