/*
 * Replaces the program's global operator new and delete so that heap allocations can be counted
 * while an AllocationCounter lives. The new operators go through counted(), which raises a shared
 * total when the watch flag is on; the delete operators free what it returned. The constructor
 * zeroes the total and sets the flag, the destructor clears the flag. Both are global, so counters
 * must not overlap: a second would zero the first one's total.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> watching{false};
std::atomic<size_t> allocations{0};
} // namespace

namespace {
void* counted(std::size_t size, std::size_t alignment = 0) {
    if (watching.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which countedOrThrow would take for a failure.
    size = size ? size : 1;
    // aligned_alloc takes a size that is a multiple of the alignment: 100 bytes at 64 are rounded
    // up to 128.
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    return p;
}
void* countedOrThrow(std::size_t size, std::size_t alignment = 0) {
    if (void* p = counted(size, alignment))
        return p;
    throw std::bad_alloc();
}
} // namespace

// Every form of the global operators is replaced, so all of them pair malloc with free.
void* operator new(std::size_t size) {
    return countedOrThrow(size);
}
void* operator new[](std::size_t size) {
    return countedOrThrow(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return countedOrThrow(size, std::size_t(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return countedOrThrow(size, std::size_t(a));
}
// The nothrow forms skip countedOrThrow, so a failure reaches the caller as null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return counted(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace vyr::test {

AllocationCounter::AllocationCounter() {
    allocations = 0;
    watching = true;
}
AllocationCounter::~AllocationCounter() {
    watching = false;
}
size_t AllocationCounter::count() const {
    return allocations.load();
}

} // namespace vyr::test
