// Driving an HTTP client as a game loop would, for the tests: answers recorded, frames polled.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_client.h"

namespace engine::testing {

// Every answer a request got, in order.
struct Answers {
  std::vector<HttpResponse> got;
  HttpClient::DoneCallback Callback() {
    return [this](const HttpResponse& response) { got.push_back(response); };
  }
};

// Waits, without polling, until `until` holds or 10 s have passed.
inline void WaitUntil(const std::function<bool()>& until) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!until() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(until()) << "not reached in 10 s";
}

// Polls like a game loop, a frame per millisecond, until `until` holds or 10 s have passed.
inline void PollUntil(HttpClient& client, const std::function<bool()>& until) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int frames = 0;
  while (!until() && std::chrono::steady_clock::now() < deadline) {
    client.Poll();
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(until()) << "not reached after " << frames << " frames";
}

inline void PollFrames(HttpClient& client, int frames) {
  for (int i = 0; i < frames; ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// One request polled to its answer.
inline HttpResponse Fetch(const std::string& url, const HttpRequestDesc& desc = {}) {
  HttpClient client;
  Answers answers;
  client.Get(url, desc, answers.Callback());
  PollUntil(client, [&] { return !answers.got.empty(); });
  PollFrames(client, 3);
  EXPECT_EQ(answers.got.size(), 1u) << url;
  EXPECT_EQ(client.Pending(), 0u);
  return answers.got.empty() ? HttpResponse{} : answers.got.front();
}

}  // namespace engine::testing
