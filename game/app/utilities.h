// The buttons' toolbox (click sound, mute, more games, social pages, support e-mail, scene change)
// and small general routines (real-time wait, shuffled indices, stored date-times).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "game/foundation/date_time.h"

namespace quintara {

class Utilities final : public engine::ComponentOf<Utilities> {
 public:
  static Utilities* Instance(engine::World& world);

  void PlayButtonSound();
  void ToggleMute();
  void GoToScene(const std::string& sceneName);
  void RateApp();
  void ShowMoreGames();
  void OpenFacebookPage();
  void OpenTwitterPage();
  void ContactUs();

  // UTF-8 bytes made safe for a link: controls, bytes above 126 and 25 marks as "%xx" in lower
  // case, spaces as "%20".
  static std::string EscapeURL(std::string_view url);
  std::vector<int> GenerateShuffleIndices(int length);
  // Stored in the world's store as the packed date-time in decimal and written to disk at once.
  static void StoreTime(engine::World& world, std::string_view ppkey, const DateTime& time);
  // The default for an absent or empty entry, and (logged) for one that does not parse.
  static DateTime GetTime(engine::World& world, std::string_view ppkey, const DateTime& defaultTime);
  engine::Routine CRWaitForRealSeconds(float time);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  // Through the device service, which opens only the kinds of link the game uses.
  void Open(const std::string& link);
};

}  // namespace quintara
