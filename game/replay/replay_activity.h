// The SDK's answers to the game's queries in a replay: recorded as the SDK's activity gives them,
// and given again, in the same order, when the run is played back. Queries are many and their
// answers rarely change, so only an answer unlike its method's last one is kept (AnswerEvent).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/activity_bridge.h"
#include "game/replay/replay_format.h"

namespace quintara {

// Passes every call on to the activity and tells `changed` of each answer unlike the last one of
// its method (with the query's index).
class RecordingActivity final : public engine::ActivityBridge {
 public:
  using Changed =
      std::function<void(std::uint64_t index, std::string_view method, const std::variant<bool, std::string>&)>;
  RecordingActivity(engine::ActivityBridge& activity, Changed changed)
      : activity_(activity), changed_(std::move(changed)) {}

  void Call(std::string_view method, std::span<const engine::ActivityArg> args) override;
  bool CallFlag(std::string_view method, std::span<const engine::ActivityArg> args) override;
  std::string CallText(std::string_view method, std::span<const engine::ActivityArg> args) override;

 private:
  void Answered(std::string_view method, std::variant<bool, std::string> answer);

  engine::ActivityBridge& activity_;
  Changed changed_;
  std::uint64_t queries_ = 0;
  std::map<std::string, std::variant<bool, std::string>, std::less<>> last_;
};

// Answers queries from the recorded answers and passes calls on to `activity` (whose screens a
// replay in a window shows; it must answer nothing itself). A query the recording does not have
// at its place (another method than recorded) is told to `diverged` once and answered as last.
class ReplayActivity final : public engine::ActivityBridge {
 public:
  ReplayActivity(engine::ActivityBridge& activity, std::vector<AnswerEvent> answers,
                 std::function<void(const std::string&)> diverged)
      : activity_(activity), answers_(std::move(answers)), diverged_(std::move(diverged)) {}

  void Call(std::string_view method, std::span<const engine::ActivityArg> args) override;
  bool CallFlag(std::string_view method, std::span<const engine::ActivityArg> args) override;
  std::string CallText(std::string_view method, std::span<const engine::ActivityArg> args) override;

 private:
  // The answer of the next query, of `method`; `none` when its method never answered otherwise.
  std::variant<bool, std::string> Next(std::string_view method, const std::variant<bool, std::string>& none);

  engine::ActivityBridge& activity_;
  std::vector<AnswerEvent> answers_;
  std::size_t next_ = 0;
  std::uint64_t queries_ = 0;
  std::map<std::string, std::variant<bool, std::string>, std::less<>> last_;
  std::function<void(const std::string&)> diverged_;
};

}  // namespace quintara
