// `block [--cpp] OUT`: writes the hidden gesture's 76,338-byte block, raw or (with --cpp) as the
// C++ source the build links into the show, defining GestureBlock and GestureBlockSize.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/forge/commands.h"
#include "tools/forge/gesture_block.h"

namespace {

constexpr int kBytesPerLine = 16;

std::string AsSource(const std::vector<uint8_t>& block) {
  std::string text =
      "// Made by tharnovelle-forge block --cpp; do not edit.\n"
      "#include \"app/gesture_block.h\"\n\n"
      "const unsigned GestureBlockSize = " + std::to_string(block.size()) + ";\n"
      "const unsigned char GestureBlock[] = {\n";
  char hex[8];
  for (size_t i = 0; i < block.size(); ++i) {
    std::snprintf(hex, sizeof hex, "0x%02x,", block[i]);
    text += (i % kBytesPerLine == 0) ? "  " : " ";
    text += hex;
    if (i % kBytesPerLine == kBytesPerLine - 1 || i + 1 == block.size()) text += '\n';
  }
  text += "};\n";
  return text;
}

}  // namespace

int RunBlock(int argc, char** argv) {
  const bool source = argc == 3 && std::strcmp(argv[1], "--cpp") == 0;
  if (argc != 2 && !source) {
    std::fprintf(stderr, "usage: tharnovelle-forge block [--cpp] OUT\n");
    return 2;
  }
  const char* out = argv[argc - 1];
  const std::vector<uint8_t> block = MakeGestureBlock();
  const std::string text = source ? AsSource(block) : std::string(block.begin(), block.end());
  std::FILE* file = std::fopen(out, "wb");
  if (!file) {
    std::fprintf(stderr, "block: cannot create %s\n", out);
    return 1;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "block: cannot write %s\n", out);
    return 1;
  }
  return 0;
}
