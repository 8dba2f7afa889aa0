#include "tools/forge/music/tracks.h"

const MusicTrack kMusicTracks[2] = {
    // A large, soft hall for the calm track; the final chord rings on past 24 T.
    {.fileName = "music00.mp3",
     .phraseSeconds = 9.125,
     .lengthSeconds = 24 * 9.125 + 7.0,
     .room = {.size = 0.8, .damp = 0.35, .width = 1.0, .level = 0.75},
     .compose = ComposeCalmTrack},
    // A tighter room for the driving one, which ends with the end screen at 27.5 T.
    {.fileName = "music01.mp3",
     .phraseSeconds = 5.625,
     .lengthSeconds = 27.5 * 5.625 + 2.0,
     .room = {.size = 0.55, .damp = 0.4, .width = 1.0, .level = 0.6},
     .compose = ComposeDriveTrack},
};
