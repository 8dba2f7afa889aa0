// The capture clock's rate as an exact fraction, so that frame times and sound positions stay
// exact over a whole show at rates such as 60000/1001: frame k of a segment is drawn at
// k × den / num seconds, and the sound of show frame k starts at sample
// floor(k × 44100 × den / num). A range of frames [a, b) therefore holds
// SampleAt(b) − SampleAt(a) samples, and consecutive ranges join without a gap or an overlap.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr int64_t AudioSampleRate = 44100;

struct FrameRate {
  int64_t num = 30;  // frames …
  int64_t den = 1;   // … per this many seconds; the fraction is in lowest terms

  // Seconds from frame 0 to frame `frames`: the exact quotient rounded once, so an integer rate
  // gives exactly frames / fps.
  double Seconds(int64_t frames) const { return static_cast<double>(frames * den) / static_cast<double>(num); }
  // The first sound sample of frame `frame` (frame ≥ 0).
  int64_t SampleAt(int64_t frame) const;
  // The last frame whose time is at or before `seconds` (≥ 0), or −1 when `seconds` < 0.
  int64_t LastFrameAtOrBefore(double seconds) const;
  double PerSecond() const { return static_cast<double>(num) / static_cast<double>(den); }
  bool operator==(const FrameRate&) const = default;
};

// Reads "30", "29.97" (up to six decimals) or "60000/1001". Rates from 1/1000000 to 100000 frames
// a second with numerator and denominator (in lowest terms) up to 1000000; false otherwise.
bool ParseFrameRate(std::string_view text, FrameRate* rate);

// "30" for whole rates, "60000/1001" otherwise; ParseFrameRate reads it back.
std::string FormatFrameRate(const FrameRate& rate);
