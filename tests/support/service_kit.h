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
  std::string mode = "normal";  // close_mid, no_length, stall, redirect, chunked_slow
  std::string body;             // answer body (ignored when file or size is set)
  std::string file;             // a path on the Linux side served as the body
  long long size = -1;          // generated pattern body of this many bytes
  std::string location;         // for redirect
  std::string contentType;
  int rate = 0;                 // chunked_slow: bytes per 100 ms
};

struct Request {
  std::string listener, method, path, headers, body;
  std::string Header(const std::string& name) const;  // "" when absent
};

bool Reset();
bool SetRoute(const std::string& path, const Route& route);
std::vector<Request> Requests(const std::string& path);

// Pattern bytes that a Route with `size` serves: byte i is (i % 256).
std::string PatternBytes(size_t n);

}  // namespace kit
