// Desktop play without the maker's server: a folder laid out as the server is, from which the
// catalogue and its pictures are read. An https address names the file by its path under the
// folder (its host is not looked at, its dot segments are resolved as a server would); nothing
// outside the folder can be named.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/net/http_client.h"

namespace quintara {

// The file as a download would have delivered it: status 200 and the bytes, or an error with
// status 404 for a file that is not there, and status 0 for an address that is refused (not
// https, a path leaving the folder) or a file over `maxBytes`.
engine::HttpResponse ReadLocalCopy(const std::string& folder, std::string_view url, size_t maxBytes);

}  // namespace quintara
