// The leaderboard service on desktop play: sign-ins answered at once, quiet ones counted, reported
// scores kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/leaderboards.h"

namespace platform {

struct ReportedScore {
  std::string boardId;
  int64_t score = 0;
};

class DesktopLeaderboards final : public engine::Leaderboards {
 public:
  // The answer every sign-in gets.
  bool acceptSignIn = true;

  void SignIn(bool quiet, SignInDone done) override;
  bool IsSignedIn() const override { return signedIn_; }
  void ReportScore(std::string_view boardId, int64_t score) override;
  void ShowBoard(std::string_view boardId) override;

  int QuietSignIns() const { return quietSignIns_; }
  int BoardsShown() const { return boardsShown_; }
  const std::vector<ReportedScore>& Scores() const { return scores_; }

 private:
  bool signedIn_ = false;
  int quietSignIns_ = 0;
  int boardsShown_ = 0;
  std::vector<ReportedScore> scores_;
};

}  // namespace platform
