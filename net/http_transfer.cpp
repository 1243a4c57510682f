#include "net/http_transfer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/install.h"
#include "net/tls_trust.h"

namespace {

// Owns an easy handle.
class EasyHandle {
 public:
  EasyHandle() : h_(curl_easy_init()) {}
  ~EasyHandle() { if (h_) curl_easy_cleanup(h_); }
  EasyHandle(const EasyHandle&) = delete;
  EasyHandle& operator=(const EasyHandle&) = delete;
  CURL* get() const { return h_; }

 private:
  CURL* h_;
};

// Owns a header list.
class HeaderList {
 public:
  HeaderList() = default;
  ~HeaderList() { curl_slist_free_all(list_); }
  HeaderList(const HeaderList&) = delete;
  HeaderList& operator=(const HeaderList&) = delete;
  bool append(const std::string& line) {
    curl_slist* next = curl_slist_append(list_, line.c_str());
    if (!next) return false;
    list_ = next;
    return true;
  }
  curl_slist* get() const { return list_; }

 private:
  curl_slist* list_ = nullptr;
};

// State of one download. The file is opened only when the first body byte
// arrives, so an empty body never creates it.
struct FileTransfer {
  CURL* handle;
  const std::string& targetPath;
  FILE* file = nullptr;

  ~FileTransfer() { if (file) std::fclose(file); }
};

// The target is created anew and exclusively: a name that is already taken,
// by a file or by a link someone planted there, fails the transfer instead of
// being written through. Callers remove an old file first.
FILE* CreateTargetFile(const std::string& path) {
  const int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                       _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  FILE* file = _fdopen(fd, "wb");
  if (!file) _close(fd);
  return file;
}

size_t WriteToFile(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<FileTransfer*>(user);
  if (!transfer->file) {
    transfer->file = CreateTargetFile(transfer->targetPath);
    if (!transfer->file) return static_cast<size_t>(-1);
  }
  return std::fwrite(data, size, count, transfer->file) * size;
}

int ReportDownloadProgress(void*, double total, double received, double, double) {
  if (total > 0 && received > 0) {
    Install::Instance().OnDownloadProgress(static_cast<int>(received * 100.0 / total));
  }
  return 0;
}

size_t CollectAnswer(char* data, size_t size, size_t count, void* user) {
  auto* answer = static_cast<HttpResponse*>(user);
  const size_t n = size * count;
  if (answer->capacity == 0) {
    answer->data = static_cast<char*>(std::malloc(kResponseCapacity));
    if (!answer->data) return n;  // nothing stored, the transfer goes on
    answer->capacity = kResponseCapacity;
  }
  if (static_cast<size_t>(answer->length) + n <= static_cast<size_t>(kResponseCapacity)) {
    std::memcpy(answer->data + answer->length, data, n);
    answer->length += static_cast<int32_t>(n);
  }
  return n;
}

void SetDownloadOptions(CURL* h, FileTransfer* transfer, const std::string& address) {
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, WriteToFile);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, transfer);
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, 3000L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_TCP_KEEPALIVE, 1L);
  curl_easy_setopt(h, CURLOPT_TCP_KEEPIDLE, 120L);
  curl_easy_setopt(h, CURLOPT_TCP_KEEPINTVL, 60L);
  // A server that stops sending must not hold an installation forever.
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 60L);
  ApplyTransferPolicy(h);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_PROGRESSFUNCTION, ReportDownloadProgress);
  curl_easy_setopt(h, CURLOPT_URL, address.c_str());
}

}  // namespace

int DownloadFile(const std::string& address, const std::string& targetPath,
                 std::string& errorText) {
  int result = 0;
  {
    EasyHandle handle;
    CURLcode rc = CURLE_FAILED_INIT;
    FileTransfer transfer{handle.get(), targetPath};
    if (handle.get()) {
      SetDownloadOptions(handle.get(), &transfer, address);
      rc = curl_easy_perform(handle.get());
    }
    if (rc != CURLE_OK) {
      errorText = curl_easy_strerror(rc);
      std::fprintf(stderr, "curl_easy_perform() failed: %s\n", errorText.c_str());
      result = -1;
    }
  }  // the file is closed and the handle released before the pause
  Sleep(1000);
  return result;
}

int PerformRequest(HttpRequest request) {
  EasyHandle handle;
  CURL* h = handle.get();
  if (!h) {
    std::printf("curl_wasy_perform error = %s", curl_easy_strerror(CURLE_FAILED_INIT));
    return CURLE_FAILED_INIT;
  }
  curl_easy_setopt(h, CURLOPT_URL, request.address.c_str());

  HeaderList headers;
  bool anyHeader = false;
  for (const std::string& line : request.headerLines) {
    if (!line.empty() && headers.append(line)) anyHeader = true;
  }
  if (anyHeader) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

  if (request.method == "POST" || request.method == "post") {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.bodyLength));
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body);
  } else {
    curl_easy_setopt(h, CURLOPT_POST, 0L);
  }
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, CollectAnswer);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &request.answer);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (request.timeoutSeconds > 0) {
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.timeoutSeconds));
    curl_easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(request.timeoutSeconds));
  }
  if (!request.cookieFile.empty()) {
    curl_easy_setopt(h, CURLOPT_COOKIEFILE, request.cookieFile.c_str());
  }
  ApplyTransferPolicy(h);

  const CURLcode rc = curl_easy_perform(h);
  if (rc != CURLE_OK) {
    std::printf("curl_wasy_perform error = %s", curl_easy_strerror(rc));
    std::fflush(stdout);
  }
  return rc;
}

void ReleaseResponse(HttpResponse& response) {
  std::free(response.data);
  response = HttpResponse{};
}

std::string ResponseText(const HttpResponse& response) {
  if (!response.data || response.length <= 0) return std::string();
  return std::string(response.data, static_cast<size_t>(response.length));
}
