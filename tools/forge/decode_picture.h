// One picture file decoded with the show's own decoder for the forge's commands: only a regular
// file is opened, and a refusal prints the decoder's message on stderr exactly as it stands.
#pragma once
#include <cstdint>

struct DecodedPicture {
  int32_t width = 0, height = 0;
  uint8_t* pixels = nullptr;  // blue, green, red, x; rows top first; malloc'd, freed by the owner
};

// Decodes `path`; on failure says why on stderr (the opening's failure after `command`) and
// returns false with nothing to free.
bool DecodePictureFile(const char* command, const char* path, DecodedPicture* picture);
