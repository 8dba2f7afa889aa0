// The block the setup dialog's hidden gesture writes to "abc": 76,338 bytes that begin like a
// RAR 4 archive whose block headers are encrypted. Nothing ever reads it back, so after the
// marker and the main header it is only noise, made by a fixed generator: the same bytes on
// every build, and no secret inside.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr size_t kGestureBlockBytes = 76338;

std::vector<uint8_t> MakeGestureBlock();
