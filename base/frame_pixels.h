// Whether anything will read the pixels of the frame being played. The show always wants them;
// the capture tool clears the flag while it plays frames before a capture's start that nothing
// later reads, drawing nothing but still running their state work. Work whose only product is
// what the frame draws (per-frame vertex data rebuilt before every draw) may then be left out.
#pragma once

extern bool FramePixelsWanted;
