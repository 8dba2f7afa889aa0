#include "platform/executable_folder.h"

#include <unistd.h>

#include <climits>

namespace platform {

std::string ExecutableFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  // A path that filled the buffer may have been cut short: no answer beats a wrong one.
  if (length <= 0 || static_cast<size_t>(length) >= sizeof path) return {};
  std::string file(path, static_cast<size_t>(length));
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : file.substr(0, slash);
}

}  // namespace platform
