#pragma once
// The smallest test harness for the Windows test programs, which run under
// Wine where no test framework is built: a failed check prints where and what,
// and the program's exit status counts the failures.
#include <cstdio>
#include <string>

namespace win32_tests {

inline int& failures() {
    static int count = 0;
    return count;
}

inline void fail(const char* file, int line, const std::string& what) {
    std::printf("%s:%d: FAILED: %s\n", file, line, what.c_str());
    std::fflush(stdout);
    ++failures();
}

}  // namespace win32_tests

#define CHECK(condition, context)                                                                   \
    do {                                                                                            \
        if (!(condition)) win32_tests::fail(__FILE__, __LINE__, std::string(context) + ": " #condition); \
    } while (0)

#define CHECK_EQ(actual, expected, context)                                                           \
    do {                                                                                              \
        const auto a_ = (actual);                                                                     \
        const auto e_ = (expected);                                                                   \
        if (!(a_ == e_)) {                                                                            \
            win32_tests::fail(__FILE__, __LINE__,                                                         \
                          std::string(context) + ": " #actual " is " + std::to_string(a_) +          \
                              ", expected " + std::to_string(e_));                                    \
        }                                                                                             \
    } while (0)
