// Tests that only make sense on one kind of system skip themselves elsewhere, saying why. A
// check that cannot even be compiled there keeps its body inside `#ifndef _WIN32` (or
// `#ifdef _WIN32`) below the mark.
#pragma once

#include <gtest/gtest.h>

#ifdef _WIN32
#define DIMCHAIN_POSIX_ONLY(why) GTEST_SKIP() << "only on POSIX systems: " << (why)
#define DIMCHAIN_WINDOWS_ONLY(why) static_cast<void>(0)
#else
#define DIMCHAIN_POSIX_ONLY(why) static_cast<void>(0)
#define DIMCHAIN_WINDOWS_ONLY(why) GTEST_SKIP() << "only on Windows: " << (why)
#endif
