// The 76,338-byte block the setup dialog's hidden gesture writes to "abc". The build makes it
// with the forge (tharnovelle-forge block --cpp) and links it into the show only; nothing reads
// or interprets it.
#pragma once

extern const unsigned char GestureBlock[];
extern const unsigned GestureBlockSize;
