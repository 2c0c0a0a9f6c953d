// Recording the SDK's answers, and giving them again.
#include "game/replay/replay_activity.h"

#include <fmt/format.h>

namespace quintara {
namespace {

using Answer = std::variant<bool, std::string>;

// What a query of that kind gets when its method never answered otherwise.
Answer Unanswered(const Answer& kind) { return kind.index() == 0 ? Answer(false) : Answer(std::string()); }

}  // namespace

// Stands between the game and the SDK's activity, once to record its answers and once to give them
// back. Both classes number queries alike, one for each CallFlag or CallText and none for Call, so
// an index means the same query in both while the game asks in the same order. Both also remember
// the last answer by method, which lets the recorder skip repeats and the replay fill them in.
void RecordingActivity::Call(std::string_view method, std::span<const engine::ActivityArg> args) {
  activity_.Call(method, args);
}

bool RecordingActivity::CallFlag(std::string_view method, std::span<const engine::ActivityArg> args) {
  const bool answer = activity_.CallFlag(method, args);
  Answered(method, answer);
  return answer;
}

std::string RecordingActivity::CallText(std::string_view method, std::span<const engine::ActivityArg> args) {
  std::string answer = activity_.CallText(method, args);
  Answered(method, answer);
  return answer;
}

void RecordingActivity::Answered(std::string_view method, Answer answer) {
  // Counted before the comparison, so repeats use up an index too: true, true, false from one
  // method are reported at indices 0 and 2.
  const std::uint64_t index = queries_++;
  auto last = last_.find(method);
  if (answer == (last != last_.end() ? last->second : Unanswered(answer))) return;
  changed_(index, method, answer);
  if (last == last_.end()) last = last_.emplace(std::string(method), answer).first;
  last->second = std::move(answer);
}

void ReplayActivity::Call(std::string_view method, std::span<const engine::ActivityArg> args) {
  activity_.Call(method, args);
}

bool ReplayActivity::CallFlag(std::string_view method, std::span<const engine::ActivityArg> /*args*/) {
  const Answer answer = Next(method, false);
  const bool* flag = std::get_if<bool>(&answer);
  return flag != nullptr && *flag;
}

std::string ReplayActivity::CallText(std::string_view method, std::span<const engine::ActivityArg> /*args*/) {
  Answer answer = Next(method, std::string());
  std::string* text = std::get_if<std::string>(&answer);
  return text != nullptr ? std::move(*text) : std::string();
}

Answer ReplayActivity::Next(std::string_view method, const Answer& none) {
  const std::uint64_t index = queries_++;
  // Needs answers in ascending index: an entry whose index has already gone by would never match
  // and would hold back those after it.
  if (next_ < answers_.size() && answers_[next_].index == index) {
    AnswerEvent& recorded = answers_[next_++];
    if (recorded.method != method || recorded.answer.index() != none.index()) {
      if (diverged_)
        diverged_(fmt::format("the SDK was asked \"{}\" where the recorded run asked \"{}\"", method, recorded.method));
      diverged_ = nullptr;
    }
    // Filed under the recorded method even on a mismatch; the method asked then gets its own last
    // answer, or `none`.
    last_.insert_or_assign(recorded.method, recorded.answer);
  }
  const auto last = last_.find(method);
  return last != last_.end() ? last->second : none;
}

}  // namespace quintara
