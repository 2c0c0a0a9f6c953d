// Counts the C++ heap allocations made while a counter lives, to prove a steady frame makes none.
#pragma once

#include <cstdint>

namespace platform {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  int64_t Count() const;
};

}  // namespace platform
