#pragma once
// Counts heap allocations while a test watches, through this test program's replacement of the
// global operator new: the check behind "no allocation per frame in steady state".

#include <cstddef>

namespace vyr::test {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    size_t count() const;
};

} // namespace vyr::test
