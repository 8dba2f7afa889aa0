// The capture tool's help: every option with its default, the segment names, examples.
#pragma once
#include <string>

// The short form, printed after a mistake.
extern const char CaptureUsage[];
// The whole help (--help).
std::string CaptureHelp();
