// Where the running program's file lies, so that an installed program finds what was installed
// beside it (its share folder) wherever the whole installation was put.
#pragma once
#include <string>

namespace platform {
// The absolute folder of the running executable, links resolved (/proc/self/exe), without a
// trailing '/'; empty when the system cannot say.
std::string ExecutableFolder();
}  // namespace platform
