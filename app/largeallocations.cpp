#include "largeallocations.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

void LargeAllocations::returnToSystem() {
#if defined(M_MMAP_THRESHOLD)
    // Smaller than a page picture, larger than anything else the lesson allocates often.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}
