// One GET on a curl easy handle: its limits set, its bytes kept, its outcome put in words.
#pragma once

#include <curl/curl.h>

#include <string>

#include "engine/net/http_client.h"

namespace engine {

// Lives on the HTTP worker thread from Open to its destruction; nothing else may touch it then.
class HttpTransfer {
 public:
  HttpTransfer(HttpRequestId id, std::string url, const HttpRequestDesc& desc);
  // Leaves the multi handle it joined, which closes its connection at once.
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  HttpRequestId Id() const { return id_; }
  // Makes the easy handle and adds it to `multi`; empty on success, otherwise why it could not.
  std::string Open(CURLM* multi);
  // The answer once curl finished the transfer with `result`; the body is moved into it.
  HttpResponse Finish(CURLcode result);

 private:
  static size_t Write(char* data, size_t size, size_t count, void* user);
  static size_t Header(char* data, size_t size, size_t count, void* user);
  void ReserveBody();
  CURLcode Configure();
  std::string TimeoutText() const;
  bool HeaderCutShort(CURLcode result) const;
  std::string RefusedRedirect(CURLcode result, long status) const;

  HttpRequestId id_;
  std::string url_;
  HttpRequestDesc desc_;
  CURL* easy_ = nullptr;
  CURLM* multi_ = nullptr;  // set once the easy handle is part of it
  std::string body_;
  size_t headerBytes_ = 0;       // of the response being received; redirects and 1xx start anew
  bool headersDone_ = false;     // the blank line that ends the current response's header came
  bool headerTooLarge_ = false;  // the header callback stopped the transfer at MAX_HEADER_BYTES
  bool bodyTooLarge_ = false;    // the write callback stopped the body at desc_.maxBytes
  char curlError_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
