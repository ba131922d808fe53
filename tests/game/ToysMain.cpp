// The shared program of the toys' scene tests; each toy's cases come from its own folder.
#include <gtest/gtest.h>
