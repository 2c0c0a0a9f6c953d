// Slot tables with a free list: objects, routines and volumes are named by an index into one,
// and freed indices are taken again before the table grows.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The index of a slot to fill: a freed one if there is any, else a new one at the end.
template <class Slot>
uint32_t TakeSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeSlots) {
  if (freeSlots.empty()) {
    slots.emplace_back();
    return static_cast<uint32_t>(slots.size() - 1);
  }
  const uint32_t index = freeSlots.back();
  freeSlots.pop_back();
  return index;
}

}  // namespace engine
