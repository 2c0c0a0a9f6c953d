// Replaces the global operator new and Bullet's allocator with counting ones. Kept out of line:
// once inlined, the compiler pairs malloc with delete and warns of a mismatch.
#include "bench/support/allocations.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Relaxed order is enough here, because the total only has to add up across threads and guards no
// other memory.
std::atomic<long> allocations{0};
// Needs no atomic, because each thread increments and reads its own copy.
thread_local long threadAllocations = 0;

// Serves operator new, new[] and Bullet's unaligned hook. The count goes up before malloc, so a
// request that fails is counted too.
void* CountedMalloc(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  ++threadAllocations;
  // malloc(0) may return null, which operator new would take for running out of memory.
  return std::malloc(size ? size : 1);
}

void* CountedAlignedMalloc(size_t size, int alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  ++threadAllocations;
  const size_t a = static_cast<size_t>(alignment);
  // aligned_alloc expects a size that is a multiple of the alignment, so it is rounded up: 20
  // bytes at alignment 16 become (20 + 15) / 16 * 16 = 32.
  return std::aligned_alloc(a, (size + a - 1) / a * a);
}

void CountedFree(void* p) { std::free(p); }

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  if (void* p = CountedMalloc(size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
  if (void* p = CountedMalloc(size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* p = CountedAlignedMalloc(size, static_cast<int>(alignment))) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t alignment) {
  if (void* p = CountedAlignedMalloc(size, static_cast<int>(alignment))) return p;
  throw std::bad_alloc();
}
// All the delete forms can end in free, because it releases blocks from both malloc and
// aligned_alloc; the size and alignment are not needed.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace bench {

long Allocations() { return allocations.load(std::memory_order_relaxed); }

long ThreadAllocations() { return threadAllocations; }

int RunBenchmarks(int argc, char** argv) {
  // The hooks go in before the benchmarks run, so a block Bullet allocates in one is also released
  // by the matching function.
  btAlignedAllocSetCustom(CountedMalloc, CountedFree);
  btAlignedAllocSetCustomAligned(CountedAlignedMalloc, CountedFree);
  benchmark::Initialize(&argc, argv);
  // Initialize removes the flags it knows from argv, so whatever is left was mistyped and ends the
  // run with exit code 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
