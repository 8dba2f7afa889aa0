// Mastering of a rendered track: loudness measured the broadcast way (ITU-R BS.1770: K-weighted,
// gated), gain to a target, and a look-ahead limiter that keeps every sample under a ceiling.
#pragma once
#include "tools/forge/music/audio.h"

// Integrated loudness in LUFS; -inf… for silence (reported as -100).
double IntegratedLoudness(const StereoAudio& audio);
// The largest absolute sample of either channel, 1.0 being full scale.
double PeakLevel(const StereoAudio& audio);
void ApplyGain(StereoAudio* audio, double decibels);
// Removes what lies below hearing: a second-order high pass at 20 Hz. Some soundfont samples
// carry a constant offset, which would only eat headroom and thump when the stream stops.
void RemoveSubsonic(StereoAudio* audio);
// Turns the gain down smoothly around every peak above the ceiling (linear, e.g. 0.84 for
// -1.5 dBFS): about 1.5 ms before a peak at most, recovering over about 100 ms, so transients keep
// their edge and nothing is clipped.
void LimitPeaks(StereoAudio* audio, double ceiling);
// A raised-cosine fade to silence over the last `seconds` seconds.
void FadeOutEnd(StereoAudio* audio, double seconds);
// Removes the subsonic part, then brings the track to the target loudness with no sample above the ceiling (dBFS); the limiter
// costs a little loudness, so gain and limiting alternate a few times. Returns the most the
// limiter had to take off a peak, in dB: a few dB are inaudible, ten would squash the accents.
double MasterTrack(StereoAudio* audio, double targetLufs, double ceilingDb);
