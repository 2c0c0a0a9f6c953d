// What the device tells the game about itself, and handing a link to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The platform the game believes it runs on; features that only exist on a phone ask for it.
enum class RuntimePlatform { Android, IPhone, LinuxPlayer, WindowsEditor };

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class Device {
 public:
  virtual ~Device() = default;

  // Hands the link to the app or browser that opens it; false (logged) when the link is refused
  // (see IsOpenableLink) or could not be handed over.
  virtual bool OpenLink(std::string_view url) = 0;
  virtual std::string_view AppVersion() const = 0;
  virtual RuntimePlatform Platform() const = 0;
  virtual NetworkReachability Reachability() const = 0;
  // The player's languages, most preferred first, as tags such as "zh-CN" or "en"; empty when the
  // device names none.
  virtual std::vector<std::string> PreferredLanguages() const = 0;
};

// Only the kinds of link the game opens: secure web pages, an e-mail draft and the two stores'
// own schemes. Nothing that could name a local file or a program, and no control characters.
bool IsOpenableLink(std::string_view url);

}  // namespace engine
