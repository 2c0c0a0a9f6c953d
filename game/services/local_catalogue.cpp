// Addresses mapped to files with curl's URL parser, and the result kept inside the folder.
#include "game/services/local_catalogue.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace quintara {
namespace {

namespace fs = std::filesystem;

engine::HttpResponse Refused(std::string error, int status = 0) {
  return {.status = status, .body = {}, .error = std::move(error)};
}

// An encoded dot is a dot (RFC 3986, 6.2.2.2), so "%2e%2e" is a step up that ends at the root as
// ".." does, whichever way the URL parser of this libcurl treats it.
std::string DotsDecoded(std::string_view url) {
  std::string text(url);
  for (size_t at = 0; (at = text.find('%', at)) != std::string::npos; ++at) {
    if (at + 2 < text.size() && text[at + 1] == '2' && (text[at + 2] == 'e' || text[at + 2] == 'E')) {
      text.replace(at, 3, ".");
    }
  }
  return text;
}

// The decoded path of an https address; empty when it is not one, or its path does not decode (a
// NUL byte in it, for one).
std::string PathOf(std::string_view url) {
  const std::string text = DotsDecoded(url);
  std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), curl_url_cleanup);
  if (!parsed || text.find('\0') != std::string::npos ||
      curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    return {};
  }
  char* scheme = nullptr;
  char* path = nullptr;
  std::string result;
  if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && std::string_view(scheme) == "https" &&
      curl_url_get(parsed.get(), CURLUPART_PATH, &path, CURLU_URLDECODE) == CURLUE_OK) {
    result = path;
  }
  curl_free(scheme);
  curl_free(path);
  return result;
}

// No step up, no NUL (decoded from %00), no backslash another system reads as a separator.
bool IsPlainPath(const std::string& path) {
  if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
  for (const fs::path& part : fs::path(path).relative_path()) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

engine::HttpResponse ReadLocalCopy(const std::string& folder, std::string_view url, size_t maxBytes) {
  const std::string path = PathOf(url);
  if (path.empty()) return Refused(fmt::format("not a plain https address: {}", engine::PrintableUrl(url)));
  if (!IsPlainPath(path))
    return Refused(fmt::format("path leaves the local catalogue: {}", engine::PrintableUrl(path)));
  std::error_code error;
  const fs::path root = fs::canonical(folder, error);
  if (error) return Refused(fmt::format("local catalogue folder {} cannot be read: {}", folder, error.message()));
  // Symbolic links are followed, so the file they lead to must lie inside too.
  const fs::path file = fs::weakly_canonical(root / fs::path(path).relative_path(), error);
  if (error || std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first != root.end()) {
    return Refused(fmt::format("path leaves the local catalogue: {}", engine::PrintableUrl(path)));
  }
  if (!fs::is_regular_file(file, error)) return Refused("HTTP 404", 404);
  const uintmax_t size = fs::file_size(file, error);
  if (error) return Refused(fmt::format("{} cannot be read: {}", file.string(), error.message()));
  if (size > maxBytes) return Refused(fmt::format("response larger than {} bytes", maxBytes));
  std::ifstream in(file, std::ios::binary);
  engine::HttpResponse response{.status = 200};
  response.body.resize(static_cast<size_t>(size));
  if (!in.read(response.body.data(), static_cast<std::streamsize>(size))) {
    return Refused(fmt::format("{} cannot be read", file.string()));
  }
  return response;
}

}  // namespace quintara
