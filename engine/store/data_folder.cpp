// The user's data folder: XDG data home (or ~/.local/share) plus organisation and app names.
#include "engine/store/data_folder.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace engine {
namespace {

// Relative or empty values are ignored, as the XDG convention asks.
std::string AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

std::string UserDataFolder(std::string_view org, std::string_view app) {
  if (app.empty()) {
    log::Error("store: no app name given for the data folder");
    return {};
  }
  std::string folder = AbsoluteEnv("XDG_DATA_HOME");
  if (folder.empty()) {
    folder = AbsoluteEnv("HOME");
    if (folder.empty()) {
      log::Error("store: neither XDG_DATA_HOME nor HOME names a folder for the data");
      return {};
    }
    if (folder.back() != '/') folder += '/';
    folder += ".local/share";
  }
  if (folder.back() != '/') folder += '/';
  if (!org.empty()) {
    folder += org;
    folder += '/';
  }
  folder += app;
  folder += '/';
  return folder;
}

}  // namespace engine
