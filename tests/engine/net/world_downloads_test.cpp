// The world's downloads are answered inside its frame (step 2), never outside it.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/net/http_client.h"
#include "engine/net/world_http.h"

namespace engine {
namespace {

TEST(WorldDownloads, AnswersArriveDuringTheNextFrame) {
  World world({.seed = 1, .fixedStep = 1.0f / 60.0f});
  int answers = 0;
  std::string error;
  engine::Http(world).Get("ftp://example.invalid/promo.png", {}, [&](const HttpResponse& response) {
    ++answers;
    error = response.error;
  });
  EXPECT_EQ(answers, 0);
  world.Step();
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(error.empty());
  world.Step();
  EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace engine
