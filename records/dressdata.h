#pragma once

#include <cstdint>

// The dress record. The dress-up choices live only as long as the dressing
// room, so nothing reads or writes these after creation.
struct dressdata {
    int32_t crown = 0;
    int32_t stick = 0;
    int32_t wings = 0;
    int32_t dress = 0;
    int32_t shoes = 0;
};
