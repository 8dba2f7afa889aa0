// What kind of renderer the show runs on, and the texture sampling that follows from it.
//
// Mesa's software rasterisers (llvmpipe, softpipe) sample an anisotropic texture at great cost:
// llvmpipe 22.3 froze on one frame of distant ground seen edge-on for over a minute, and even on
// ordinary frames anisotropy 2 doubles the open-air scenes' frame time there. On those renderers
// the pictures are sampled trilinearly without anisotropy; every other renderer gets the 2.
#pragma once

// True on llvmpipe or softpipe. Asks the current context once; the answer holds for the process.
bool OnSoftwareRenderer();

// The maximum anisotropy of the mipmapped pictures on such a renderer or another.
float PictureAnisotropy(bool softwareRenderer);
