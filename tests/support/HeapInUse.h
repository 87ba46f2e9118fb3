#pragma once

// Bytes the heap has handed out and not had back, for tests that check a
// buffer is no bigger than what it holds. Under AddressSanitizer its own
// allocator counts them; otherwise glibc does (small blocks and mapped ones).
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count (GCC ships no header declaring it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace salon_test {

inline size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

} // namespace salon_test
