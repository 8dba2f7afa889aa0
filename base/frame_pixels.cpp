/*
 * Starts true, so frames are drawn in full until something clears it.
 */
#include "base/frame_pixels.h"

bool FramePixelsWanted = true;
