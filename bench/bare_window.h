#pragma once
// The bare Qt window that the benchmark measures the program against: screen
// 1's client place and size, and one push button where screen 1 has its own.
namespace bench {

constexpr const char* kBareWindowTitle = "Bare Qt window";
constexpr int kBareLeft = 188, kBareTop = 207, kBareWidth = 614, kBareHeight = 282;
constexpr int kBareButtonLeft = 408, kBareButtonTop = 120, kBareButtonWidth = 89, kBareButtonHeight = 57;
constexpr const char* kBareButtonCaption = "Start";

}  // namespace bench
