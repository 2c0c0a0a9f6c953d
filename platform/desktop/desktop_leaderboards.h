// The leaderboard service on desktop play: sign-ins answered at once (accepted, or refused when
// set so), reported scores kept in the store as each board's best, and the board shown as a
// screen over the game that lists them until a tap or the back key closes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/platform/leaderboards.h"
#include "engine/store/key_value_store.h"

namespace platform {

class DesktopLeaderboards final : public engine::Leaderboards, public engine::InputSource {
 public:
  // The best scores a board lists.
  static constexpr size_t BOARD_LENGTH = 10;
  // The board's store key: this prefix and its id.
  static constexpr const char* STORE_KEY_PREFIX = "DESKTOP_LEADERBOARD_";

  // The answer every sign-in gets (the desktop's --sign-in).
  bool acceptSignIn = true;

  void Activate() override;
  void SignIn(bool quiet, SignInDone done) override;
  bool IsSignedIn() const override { return signedIn_; }
  void ReportScore(std::string_view boardId, int64_t score) override;
  void ShowBoard(std::string_view boardId) override;

  // Where reported scores are kept; null: nowhere (nothing is listed).
  void KeepScoresIn(engine::KeyValueStore* store) { store_ = store; }
  // Where the board is shown, as a screen of that world; null: it is only logged. Added as the
  // world's last input source, so while the board is up the back key closes it and the game never
  // hears of it.
  void ShowScreensIn(engine::World* world);
  // While the board is up: the back key closes it, unseen by the game.
  void Sample(engine::InputState& state, engine::World& world) override;

  // Best first, at most BOARD_LENGTH.
  std::vector<int64_t> BestScores(std::string_view boardId) const;
  bool BoardShown() const;
  int QuietSignIns() const { return quietSignIns_; }
  int BoardsShown() const { return boardsShown_; }

 private:
  void CloseBoard();

  bool signedIn_ = false;
  int quietSignIns_ = 0;
  int boardsShown_ = 0;
  engine::KeyValueStore* store_ = nullptr;
  engine::World* world_ = nullptr;
  engine::ObjectRef board_;
};

}  // namespace platform
