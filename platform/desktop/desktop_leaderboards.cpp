// The desktop leaderboard stand-in.
#include "platform/desktop/desktop_leaderboards.h"

#include "engine/core/log.h"

namespace platform {

void DesktopLeaderboards::SignIn(bool quiet, SignInDone done) {
  if (quiet) ++quietSignIns_;
  signedIn_ = acceptSignIn;
  if (done) done(signedIn_, signedIn_ ? "" : "sign-in refused");
}

void DesktopLeaderboards::ReportScore(std::string_view boardId, int64_t score) {
  scores_.push_back({.boardId = std::string(boardId), .score = score});
}

void DesktopLeaderboards::ShowBoard(std::string_view boardId) {
  ++boardsShown_;
  engine::log::Info("leaderboards: board '{}' shown", boardId);
}

}  // namespace platform
