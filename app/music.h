// Music playback for the main loop: one MP3 stream at a time, from its start, at full volume.
#pragma once

// Starts the sound system and plays `fileName` from the show's data folder (data_folder.h).
void PlayMusic(const char* fileName);
// Closes the stream and shuts the sound system down, so the next PlayMusic starts afresh.
void StopMusic();
