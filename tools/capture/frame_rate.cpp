#include "tools/capture/frame_rate.h"

#include <cmath>
#include <numeric>

namespace {

constexpr int64_t MaxTerm = 1000000;
constexpr int64_t MaxFramesPerSecond = 100000;
constexpr int MaxDecimals = 6;

// Reads a run of decimal digits (at least one, at most `maxDigits`) into *value.
bool ParseDigits(std::string_view text, int maxDigits, int64_t* value) {
  if (text.empty() || static_cast<int>(text.size()) > maxDigits) return false;
  *value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    *value = *value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

int64_t FrameRate::SampleAt(int64_t frame) const {
  // 44100 × den ≤ 4.41e10 and a frame count beyond 2e8 is no show: the product needs more than
  // 64 bits only for absurd inputs, which 128 bits still hold.
  const __int128 scaled = static_cast<__int128>(frame) * AudioSampleRate * den;
  return static_cast<int64_t>(scaled / num);
}

int64_t FrameRate::LastFrameAtOrBefore(double seconds) const {
  if (!(seconds >= 0)) return -1;
  // Start from the estimate and settle it with the same Seconds() the clock uses.
  const double estimate = std::floor(seconds * PerSecond());
  if (estimate > 1e15) return static_cast<int64_t>(1e15);
  int64_t k = static_cast<int64_t>(estimate);
  while (k > 0 && Seconds(k) > seconds) --k;
  while (Seconds(k + 1) <= seconds) ++k;
  return k;
}

bool ParseFrameRate(std::string_view text, FrameRate* rate) {
  int64_t num = 0, den = 1;
  if (const size_t slash = text.find('/'); slash != std::string_view::npos) {
    if (!ParseDigits(text.substr(0, slash), 7, &num) || !ParseDigits(text.substr(slash + 1), 7, &den)) return false;
  } else if (const size_t dot = text.find('.'); dot != std::string_view::npos) {
    int64_t whole = 0, fraction = 0;
    const std::string_view decimals = text.substr(dot + 1);
    if (!ParseDigits(text.substr(0, dot), 7, &whole) || !ParseDigits(decimals, MaxDecimals, &fraction)) return false;
    for (size_t i = 0; i < decimals.size(); ++i) den *= 10;
    num = whole * den + fraction;
  } else if (!ParseDigits(text, 7, &num)) {
    return false;
  }
  if (num <= 0 || den <= 0) return false;
  const int64_t divisor = std::gcd(num, den);
  num /= divisor;
  den /= divisor;
  if (num > MaxTerm || den > MaxTerm || num > MaxFramesPerSecond * den) return false;
  *rate = FrameRate{num, den};
  return true;
}

std::string FormatFrameRate(const FrameRate& rate) {
  return rate.den == 1 ? std::to_string(rate.num) : std::to_string(rate.num) + "/" + std::to_string(rate.den);
}
