// The shared program of the toys' scene tests; each toy's cases come from its own folder.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer crashes (signal 11, not a leak) while it stops this program's many GL and audio
// threads at exit under ctest, after every case has passed; as in the UI test programs, address and
// undefined-behaviour checks stay on and only the exit-time leak check is off.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
