#pragma once

// g++ says it builds with AddressSanitizer by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define SKARVEL_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKARVEL_TEST_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef SKARVEL_TEST_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

namespace testing_support {

// While one lives, LeakSanitizer counts nothing allocated as a leak: the system's GL
// driver and bus library keep a few allocations for the life of the process (made as a
// window opens), and they are not ours to free.
#ifdef SKARVEL_TEST_ADDRESS_SANITIZER
using SystemLibraryAllocations = __lsan::ScopedDisabler;
#else
struct SystemLibraryAllocations {
  SystemLibraryAllocations() {}  // user-provided: a scope of one is no unused variable
  ~SystemLibraryAllocations() {}
};
#endif

}  // namespace testing_support
