// PNG output for the forge's preview pictures (8-bit RGB, through libpng).
#pragma once
#include <filesystem>

#include "tools/forge/pictures/image.h"

// false after printing what went wrong
bool WritePng(const std::filesystem::path& path, const Image& image);
