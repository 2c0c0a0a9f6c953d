// libcurl, loaded the first time the game calls it: a run that downloads nothing (a headless bot
// run) never loads it and the two dozen libraries it brings, whose loading costs a start-up more
// than the rest of the game does. The game does not link libcurl; these functions, declared as
// curl.h declares them, stand in for the ones it calls and pass each call on. A curl function the
// game starts to use is added here (the link fails until it is).
//
// Without libcurl every call fails as curl's own do when they cannot work (one log line says why),
// so every request is answered with an error and nothing else changes.
#include <curl/curl.h>

#include <cstdarg>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/shared_library.h"

namespace {

// The ABI's name: libcurl has kept its major version since 2006.
constexpr const char* LIBRARY = "libcurl.so.4";

// curl_url_get's handle became const in curl 8; the stand-in takes whichever curl.h declares.
template <class>
struct FirstParameter;
template <class R, class First, class... Rest>
struct FirstParameter<R (*)(First, Rest...)> {
  using Type = First;
};
using UrlGetHandle = FirstParameter<decltype(&::curl_url_get)>::Type;

// Each function named as libcurl names it, less its "curl_".
// NOLINTBEGIN(readability-identifier-naming)
struct Curl {
  CURLcode (*global_init)(long flags) = nullptr;
  CURL* (*easy_init)() = nullptr;
  void (*easy_cleanup)(CURL* curl) = nullptr;
  CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...) = nullptr;
  CURLcode (*easy_getinfo)(CURL* curl, CURLINFO info, ...) = nullptr;
  const char* (*easy_strerror)(CURLcode code) = nullptr;
  void (*free)(void* p) = nullptr;
  CURLM* (*multi_init)() = nullptr;
  CURLMcode (*multi_cleanup)(CURLM* multi) = nullptr;
  CURLMcode (*multi_add_handle)(CURLM* multi, CURL* curl) = nullptr;
  CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* curl) = nullptr;
  CURLMcode (*multi_perform)(CURLM* multi, int* running) = nullptr;
  CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd extra[], unsigned count, int timeoutMs, int* ready) = nullptr;
  CURLMcode (*multi_wakeup)(CURLM* multi) = nullptr;
  CURLMsg* (*multi_info_read)(CURLM* multi, int* queued) = nullptr;
  const char* (*multi_strerror)(CURLMcode code) = nullptr;
  CURLU* (*url)() = nullptr;
  void (*url_cleanup)(CURLU* url) = nullptr;
  CURLUcode (*url_set)(CURLU* url, CURLUPart part, const char* content, unsigned flags) = nullptr;
  CURLUcode (*url_get)(UrlGetHandle url, CURLUPart part, char** content, unsigned flags) = nullptr;
  const char* (*url_strerror)(CURLUcode code) = nullptr;
};
// NOLINTEND(readability-identifier-naming)

// Loaded once for the process (a static's initialisation is thread-safe) and never unloaded; null
// when it cannot be, said once.
const Curl* Library() {
  static const Curl* const loaded = []() -> const Curl* {
    std::string error;
    static Curl curl;
    const engine::LibraryFunctions take(engine::LoadSharedLibrary(LIBRARY, error), error);
    const bool bound =
        take("curl_global_init", curl.global_init) && take("curl_easy_init", curl.easy_init) &&
        take("curl_easy_cleanup", curl.easy_cleanup) && take("curl_easy_setopt", curl.easy_setopt) &&
        take("curl_easy_getinfo", curl.easy_getinfo) && take("curl_easy_strerror", curl.easy_strerror) &&
        take("curl_free", curl.free) && take("curl_multi_init", curl.multi_init) &&
        take("curl_multi_cleanup", curl.multi_cleanup) && take("curl_multi_add_handle", curl.multi_add_handle) &&
        take("curl_multi_remove_handle", curl.multi_remove_handle) && take("curl_multi_perform", curl.multi_perform) &&
        take("curl_multi_poll", curl.multi_poll) && take("curl_multi_wakeup", curl.multi_wakeup) &&
        take("curl_multi_info_read", curl.multi_info_read) && take("curl_multi_strerror", curl.multi_strerror) &&
        take("curl_url", curl.url) && take("curl_url_cleanup", curl.url_cleanup) &&
        take("curl_url_set", curl.url_set) && take("curl_url_get", curl.url_get) &&
        take("curl_url_strerror", curl.url_strerror);
    if (!bound) engine::log::Error("http: {} cannot be used ({}); every request will fail", LIBRARY, error);
    return bound ? &curl : nullptr;
  }();
  return loaded;
}

constexpr const char* UNAVAILABLE = "libcurl is not available";

// curl's variadic functions take an int-sized enum before their `...`, as curl's own definitions
// do; clang warns of the promotion an enum could undergo, which an int-sized one does not.
#if defined(__clang__)
#define VA_START_AFTER_ENUM(args, last)                                                                    \
  _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Wvarargs\"") va_start(args, last); \
  _Pragma("clang diagnostic pop")
#else
#define VA_START_AFTER_ENUM(args, last) va_start(args, last)
#endif

}  // namespace

// Hidden from the dynamic symbols the executable exports (for its window module): libcurl, once
// loaded, must reach its own functions, never these.
#pragma GCC visibility push(hidden)
extern "C" {

CURLcode curl_global_init(long flags) {
  const Curl* c = Library();
  return c != nullptr ? c->global_init(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
  const Curl* c = Library();
  return c != nullptr ? c->easy_init() : nullptr;
}

void curl_easy_cleanup(CURL* curl) {
  if (const Curl* c = Library(); c != nullptr && curl != nullptr) c->easy_cleanup(curl);
}

// The value is taken as curl takes it: a pointer (objects, callbacks, blobs) or a number (a long,
// or an offset, which is a long here), by the option's number range.
static_assert(sizeof(curl_off_t) == sizeof(long), "curl's offsets are longs on this platform");
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  const Curl* c = Library();
  if (c == nullptr) return CURLE_FAILED_INIT;
  const bool pointer = (option >= CURLOPTTYPE_OBJECTPOINT && option < CURLOPTTYPE_OFF_T) || option >= CURLOPTTYPE_BLOB;
  va_list args;
  VA_START_AFTER_ENUM(args, option);
  CURLcode result = CURLE_OK;
  if (pointer) {
    void* value = va_arg(args, void*);
    result = c->easy_setopt(curl, option, value);
  } else {
    const long value = va_arg(args, long);
    result = c->easy_setopt(curl, option, value);
  }
  va_end(args);
  return result;
}

// Every query takes a pointer to where its answer goes.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  const Curl* c = Library();
  if (c == nullptr) return CURLE_FAILED_INIT;
  va_list args;
  VA_START_AFTER_ENUM(args, info);
  const CURLcode result = c->easy_getinfo(curl, info, va_arg(args, void*));
  va_end(args);
  return result;
}

const char* curl_easy_strerror(CURLcode code) {
  const Curl* c = Library();
  return c != nullptr ? c->easy_strerror(code) : UNAVAILABLE;
}

void curl_free(void* p) {
  if (const Curl* c = Library(); c != nullptr && p != nullptr) c->free(p);
}

CURLM* curl_multi_init() {
  const Curl* c = Library();
  return c != nullptr ? c->multi_init() : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
  const Curl* c = Library();
  return c != nullptr ? c->multi_cleanup(multi) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl) {
  const Curl* c = Library();
  return c != nullptr ? c->multi_add_handle(multi, curl) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl) {
  const Curl* c = Library();
  return c != nullptr ? c->multi_remove_handle(multi, curl) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
  const Curl* c = Library();
  return c != nullptr ? c->multi_perform(multi, running) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned count, int timeoutMs, int* ready) {
  const Curl* c = Library();
  return c != nullptr ? c->multi_poll(multi, extra, count, timeoutMs, ready) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_wakeup(CURLM* multi) {
  const Curl* c = Library();
  return c != nullptr ? c->multi_wakeup(multi) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) {
  const Curl* c = Library();
  return c != nullptr ? c->multi_info_read(multi, queued) : nullptr;
}

const char* curl_multi_strerror(CURLMcode code) {
  const Curl* c = Library();
  return c != nullptr ? c->multi_strerror(code) : UNAVAILABLE;
}

CURLU* curl_url() {
  const Curl* c = Library();
  return c != nullptr ? c->url() : nullptr;
}

void curl_url_cleanup(CURLU* url) {
  if (const Curl* c = Library(); c != nullptr && url != nullptr) c->url_cleanup(url);
}

CURLUcode curl_url_set(CURLU* url, CURLUPart part, const char* content, unsigned flags) {
  const Curl* c = Library();
  return c != nullptr ? c->url_set(url, part, content, flags) : CURLUE_BAD_HANDLE;
}

CURLUcode curl_url_get(UrlGetHandle url, CURLUPart part, char** content, unsigned flags) {
  const Curl* c = Library();
  return c != nullptr ? c->url_get(url, part, content, flags) : CURLUE_BAD_HANDLE;
}

const char* curl_url_strerror(CURLUcode code) {
  const Curl* c = Library();
  return c != nullptr ? c->url_strerror(code) : UNAVAILABLE;
}

}  // extern "C"
#pragma GCC visibility pop
