/*
 * Brings up SDL audio, the mixer and the stream in that order, noting in one shared record what
 * has been opened. A start that fails partway returns at once and undoes nothing; MusicStop reads
 * the record and takes down what is there. Call MusicStop before starting again, since the record
 * holds a single stream.
 */
#include "platform/music.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdio>

namespace platform {
namespace {
struct MusicState {
  bool audioOpen = false;        // Mix_OpenAudio succeeded
  Mix_Music* stream = nullptr;   // the stream opened last
} mixer;
}  // namespace

bool MusicStart(const char* fileName) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "music: no sound system (%s)\n", SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 4096) != 0) {
    std::fprintf(stderr, "music: cannot open audio (%s)\n", Mix_GetError());
    return false;
  }
  mixer.audioOpen = true;
  mixer.stream = Mix_LoadMUS(fileName);
  if (!mixer.stream) {
    std::fprintf(stderr, "music: cannot open %s (%s)\n", fileName, Mix_GetError());
    return false;
  }
  Mix_VolumeMusic(MIX_MAX_VOLUME);
  if (Mix_PlayMusic(mixer.stream, 0) != 0) {
    std::fprintf(stderr, "music: cannot play %s (%s)\n", fileName, Mix_GetError());
    return false;
  }
  return true;
}

void MusicStop() {
  if (mixer.stream) {
    Mix_HaltMusic();
    Mix_FreeMusic(mixer.stream);
  }
  // Mix_CloseAudio is reference-counted and leaves SDL audio running: quit the subsystem too.
  if (mixer.audioOpen) Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // Emptied, so that a repeated MusicStop finds no stream to free twice.
  mixer = MusicState{};
}

}  // namespace platform
