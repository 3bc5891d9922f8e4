#pragma once

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// LeakSanitizer's check, in a build that has it: ending with _exit would skip it.
extern "C" void __lsan_do_leak_check() __attribute__((weak));

// Ends the process at once with the given status: what is written is flushed, nothing is torn
// down. The lesson saves nothing, so this is what its end means; it is used where tearing down
// could wait on something that may never come (work at idle priority on a busy machine, an audio
// system that does not answer).
class ProcessEnd {
public:
    [[noreturn]] static void now(int status) {
        std::fflush(nullptr);
        if (__lsan_do_leak_check)
            __lsan_do_leak_check();
        ::_exit(status);
    }
};
