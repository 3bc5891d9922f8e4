// Sound modules the program must pass over: one built for another interface (OTHER_INTERFACE set)
// and one that does not say which it was built for. Opening either would be a fault.
#include <cstdlib>
#include <QtGlobal>

#ifdef OTHER_INTERFACE
extern "C" Q_DECL_EXPORT const char* norvela_sound_interface() {
    return OTHER_INTERFACE;
}
#endif

extern "C" Q_DECL_EXPORT void* norvela_open_sound_output() {
    std::abort();
}
