// The desktop leaderboard stand-in: its sign-in, its kept scores and its board screen.
#include "platform/desktop/desktop_leaderboards.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/desktop/desktop_screen.h"

namespace platform {
namespace {

// Kept as decimal numbers separated by commas, best first; anything unreadable is skipped.
std::vector<int64_t> ParseScores(std::string_view text) {
  std::vector<int64_t> scores;
  while (!text.empty()) {
    // Without a comma find gives npos, which min turns into the text's length, so the last item is
    // taken whole.
    const size_t comma = std::min(text.find(','), text.size());
    int64_t value = 0;
    const std::string_view item = text.substr(0, comma);
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    // from_chars stops at the first character it can't read, so "12ab" would pass as 12; asking
    // that it reached the item's end refuses it. "30,x,50" thus gives 30 and 50, sorted to 50, 30.
    if (error == std::errc() && end == item.data() + item.size()) scores.push_back(value);
    // remove_prefix past the end is undefined, so after the last item the step is held to what is
    // left, which empties the text and ends the loop.
    text.remove_prefix(std::min(comma + 1, text.size()));
  }
  std::ranges::sort(scores, std::greater<>());
  if (scores.size() > DesktopLeaderboards::BOARD_LENGTH) scores.resize(DesktopLeaderboards::BOARD_LENGTH);
  return scores;
}

std::string StoreKey(std::string_view boardId) { return DesktopLeaderboards::STORE_KEY_PREFIX + std::string(boardId); }

}  // namespace

void DesktopLeaderboards::Activate() { engine::log::Info("leaderboards: the desktop's board service is active"); }

void DesktopLeaderboards::SignIn(bool quiet, SignInDone done) {
  if (quiet) ++quietSignIns_;
  // Set before `done` runs, so a callback that asks IsSignedIn sees the new answer. A refusal also
  // ends an earlier sign-in.
  signedIn_ = acceptSignIn;
  engine::log::Info("leaderboards: {} sign-in {}", quiet ? "quiet" : "asked", signedIn_ ? "accepted" : "refused");
  if (done) done(signedIn_, signedIn_ ? "" : "the player declined to sign in");
}

void DesktopLeaderboards::ReportScore(std::string_view boardId, int64_t score) {
  engine::log::Info("leaderboards: score {} reported to '{}'", score, boardId);
  if (store_ == nullptr) return;
  // The stored list is read back, the new score joins it, and sorting before the cut drops the
  // lowest. With ten kept from 100 down to 10, a report of 5 comes eleventh and is lost. Equal
  // scores each keep their place.
  std::vector<int64_t> scores = BestScores(boardId);
  scores.push_back(score);
  std::ranges::sort(scores, std::greater<>());
  if (scores.size() > BOARD_LENGTH) scores.resize(BOARD_LENGTH);
  std::string text;
  for (const int64_t kept : scores) {
    if (!text.empty()) text += ',';
    text += std::to_string(kept);
  }
  store_->SetString(StoreKey(boardId), text);
}

std::vector<int64_t> DesktopLeaderboards::BestScores(std::string_view boardId) const {
  return store_ != nullptr ? ParseScores(store_->GetString(StoreKey(boardId))) : std::vector<int64_t>();
}

void DesktopLeaderboards::ShowScreensIn(engine::World* world) {
  // Must run while world_ still names the old world; otherwise that world would go on sampling
  // this object.
  if (world_ != nullptr) world_->GetInput().RemoveSource(this);
  world_ = world;
  board_.Reset();
  if (world_ != nullptr) world_->GetInput().AddSource(this);
}

void DesktopLeaderboards::ShowBoard(std::string_view boardId) {
  // Counted before the world is looked at, so a board that is only logged counts too.
  ++boardsShown_;
  const std::vector<int64_t> scores = BestScores(boardId);
  engine::log::Info("leaderboards: board '{}' shown with {} scores", boardId, scores.size());
  if (world_ == nullptr) return;
  // A board already up is destroyed first, as board_ can hold only one.
  CloseBoard();
  const ServiceScreen screen = MakeServiceScreen(*world_, {.name = "(leaderboard board)"});
  // The board lies on a card of its own, so no text of the screen under it shows through its own.
  engine::GameObject& card = world_->CreateObject("Card", &screen.backdrop);
  card.AddComponent<engine::RectTransform>().sizeDelta = {600.0f, 1040.0f};  // clear of the banner
  auto& cardImage = card.AddComponent<engine::Image>();
  cardImage.color = {0.13f, 0.14f, 0.20f, 1.0f};
  cardImage.cornerRadius = 40.0f;
  cardImage.raycastTarget = false;  // a tap anywhere closes the board
  AddServiceLabel(*world_, card, "LEADERBOARD", 64.0f, 420.0f);
  // Rows go down from 300 in steps of 64. Ten of them end at 300 - 9 * 64 = -276, clear of the
  // closing hint at -460.
  float y = 300.0f;
  for (size_t i = 0; i < scores.size(); ++i, y -= 64.0f) {
    AddServiceLabel(*world_, card, std::to_string(i + 1) + ".   " + std::to_string(scores[i]), 44.0f, y);
  }
  // With no rows y is still 300, so this stands where the first score would.
  if (scores.empty()) AddServiceLabel(*world_, card, "No scores yet", 40.0f, y);
  AddServiceLabel(*world_, card, "Tap to close", 32.0f, -460.0f);
  screen.backdrop.AddComponent<engine::Button>().onClick.AddListener([this] { CloseBoard(); });
  // The screen is made hidden and shown only once it is filled.
  screen.canvas.SetActive(true);
  board_ = &screen.canvas;
}

// False too when the canvas has been destroyed or hidden elsewhere.
bool DesktopLeaderboards::BoardShown() const { return board_ && board_->ActiveInHierarchy(); }

void DesktopLeaderboards::Sample(engine::InputState& state, engine::World& /*world*/) {
  constexpr auto BACK = static_cast<size_t>(engine::Key::Escape);
  // With no board up the key is left alone and reaches the game as usual.
  if (!BoardShown() || !state.keyUp[BACK]) return;
  state.keyUp[BACK] = false;
  CloseBoard();
}

void DesktopLeaderboards::CloseBoard() {
  if (board_ && world_ != nullptr) world_->Destroy(board_.Get());
  // The handle is emptied at once, so a second close does nothing.
  board_.Reset();
}

}  // namespace platform
