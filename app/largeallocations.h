#pragma once

// Page pictures take a few megabytes each and come and go with the pages. Once such a block has
// been freed, glibc raises the size above which it maps memory, and keeps later blocks in its heap
// after they are freed: the resident memory then depends on the order pages were seen in, and
// grows. A fixed threshold sends every large block back to the system when it is freed.
class LargeAllocations {
public:
    // Call once at start, before the first picture is made.
    static void returnToSystem();
};
