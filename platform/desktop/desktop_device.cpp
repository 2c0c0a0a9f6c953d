// Opening links with posix_spawn: the link is one element of the argument vector, so no character
// of it is ever read by a shell.
#include "platform/desktop/desktop_device.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "engine/core/check.h"

extern char** environ;

namespace platform {

DesktopDevice::~DesktopDevice() { ReapOpeners(); }

bool DesktopDevice::OpenLink(std::string_view url) {
  ENGINE_CHECK_OR_RETURN(engine::IsOpenableLink(url), false, "device: not opening '{}': not a link the game opens",
                         url);
  ReapOpeners();
  std::string program = desc_.opener;
  std::string link(url);
  char* argv[] = {program.data(), link.data(), nullptr};
  // The opener's own chatter must not mix with what the game prints; its errors still show.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ENGINE_CHECK_OR_RETURN(error == 0, false, "device: could not start '{}' to open '{}': {}", program, url,
                         std::strerror(error));
  openers_.push_back(pid);
  engine::log::Info("device: opening {}", url);
  return true;
}

void DesktopDevice::ReapOpeners() {
  std::erase_if(openers_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace platform
