// The buttons' toolbox (click sound, mute, more games, social pages, support e-mail, scene change)
// and small general routines (real-time wait, shuffled indices, stored date-times).
#pragma once

#include <optional>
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
  // An e-mail address made safe for a "mailto:" link as its grammar asks: letters, digits, "-._~"
  // and "!$'()*+;:@" stay as they are ("@" above all, which not every mail app decodes); every
  // other byte becomes "%xx", so nothing in it can add to the draft's fields.
  static std::string EscapeMailAddress(std::string_view address);
  std::vector<int> GenerateShuffleIndices(int length);
  // Stored in the world's store as the packed date-time in decimal and written to disk at once.
  static void StoreTime(engine::World& world, std::string_view ppkey, const DateTime& time);
  // The default for an absent or empty entry, and (logged) for one that does not parse.
  static DateTime GetTime(engine::World& world, std::string_view ppkey, const DateTime& defaultTime);
  // An instant kept on UTC, stored in the same packed form as a local date-time (by its UTC
  // ticks, never through the local wall time) and written to disk at once.
  static void StoreInstant(engine::World& world, std::string_view ppkey, const DateTime& instant);
  // What StoreInstant (or StoreTime) stored, as a UTC instant; the default as GetTime gives it.
  static DateTime GetInstant(engine::World& world, std::string_view ppkey, const DateTime& defaultTime);
  engine::Routine CRWaitForRealSeconds(float time);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  static void StorePacked(engine::World& world, std::string_view ppkey, int64_t packed);
  // Nothing for an absent or empty entry, and (logged) for one that does not parse.
  static std::optional<DateTime> ReadPacked(engine::World& world, std::string_view ppkey, bool asInstant);
  // Through the device service, which opens only the kinds of link the game uses.
  void Open(const std::string& link);
};

}  // namespace quintara
