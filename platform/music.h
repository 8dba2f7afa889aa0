// MP3 streaming through SDL2_mixer: one stream at a time, played from its start at full volume
// on the mixer's own thread. Every failure just leaves the show silent.
#pragma once

namespace platform {

// Starts the sound system and streams `fileName` once. False when nothing plays (no device, no
// file, not decodable).
bool MusicStart(const char* fileName);
// Stops and frees the stream, then shuts the sound system down completely, so the next
// MusicStart opens it afresh.
void MusicStop();

}  // namespace platform
