// The online leaderboard service: signing the player in, reporting a score, showing a board.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

class Leaderboards {
 public:
  // The outcome of a sign-in, on the main thread; `error` says why when not signed in.
  using SignInDone = std::function<void(bool signedIn, std::string_view error)>;

  virtual ~Leaderboards() = default;

  // Makes the service the game's leaderboard service; before any other call.
  virtual void Activate() = 0;
  // Quiet: no screen of the service is shown, the player is signed in only if that needs no
  // question. `done` (may be empty) is called once, possibly before SignIn returns.
  virtual void SignIn(bool quiet, SignInDone done) = 0;
  virtual bool IsSignedIn() const = 0;
  // Fire and forget: the outcome of a report is not told.
  virtual void ReportScore(std::string_view boardId, int64_t score) = 0;
  virtual void ShowBoard(std::string_view boardId) = 0;
};

}  // namespace engine
