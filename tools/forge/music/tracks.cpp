#include "tools/forge/music/tracks.h"

const MusicTrack kMusicTracks[2] = {
    // A large, soft hall for the calm track; the final chord rings on past 24 T.
    {"music00.mp3", 9.125, 24 * 9.125 + 7.0, {0.8, 0.35, 1.0, 0.75}, ComposeCalmTrack},
    // A tighter room for the driving one, which ends with the end screen at 27.5 T.
    {"music01.mp3", 5.625, 27.5 * 5.625 + 2.0, {0.55, 0.4, 1.0, 0.6}, ComposeDriveTrack},
};
