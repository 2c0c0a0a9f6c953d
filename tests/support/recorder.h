// Components that record what reaches them: their callbacks into a shared journal, for lifecycle
// tests, and the messages they receive.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

class Recorder : public ComponentOf<Recorder> {
 public:
  Journal* journal = nullptr;
  std::string label = "r";
  std::function<void(Recorder&)> onUpdate;  // optional extra work in Update

  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void Start() override { Note("start"); }
  void Update() override {
    Note("update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("late"); }
  void OnDestroy() override { Note("destroy"); }
  void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }

  void Note(const std::string& what) {
    if (journal != nullptr) journal->push_back(label + ":" + what);
  }
};

// Takes every message, and keeps each as "method text".
class MessageRecorder final : public ComponentOf<MessageRecorder> {
 public:
  std::vector<std::string> got;
  bool ReceiveMessage(std::string_view method, const std::string& text) override {
    got.push_back(std::string(method) + " " + text);
    return true;
  }
};

inline WorldDesc TestWorld() { return WorldDesc{.seed = 1, .fixedStep = 1.0f / 60.0f}; }

}  // namespace engine::testing
