// The one seedable random generator every draw of engine and game goes through.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : generator_(seed) {}
  void Seed(uint64_t seed) { generator_.seed(seed); }

  // Integer in [a, b), b excluded; a when the range is empty.
  int Range(int a, int b) {
    if (b <= a) return a;
    return a + static_cast<int>(generator_() % static_cast<uint64_t>(static_cast<int64_t>(b) - a));
  }
  // Float in [a, b], both ends included.
  float Range(float a, float b) { return a + (b - a) * Value(); }
  // Uniform value in [0, 1], both ends included.
  float Value() { return static_cast<float>(generator_() >> 40) / static_cast<float>((1u << 24) - 1u); }

 private:
  std::mt19937_64 generator_;
};

}  // namespace engine
