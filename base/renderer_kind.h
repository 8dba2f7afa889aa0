// What kind of renderer the show runs on, and the texture sampling that follows from it.
//
// Mesa's software rasterisers (llvmpipe, softpipe) sample an anisotropic texture at pathological
// cost: with anisotropy 2, llvmpipe 22.3 stalls for seconds on single frames all through the show
// (17 s on one montage frame, 8 s in the entrance, 3.5 minutes on the colonnade's terrace). On
// those renderers the pictures are sampled trilinearly without anisotropy; every other renderer
// gets the 2.
#pragma once

// True on llvmpipe or softpipe. Asks the current context once; the answer holds for the process.
bool OnSoftwareRenderer();

// The maximum anisotropy of the mipmapped pictures on such a renderer or another.
float PictureAnisotropy(bool softwareRenderer);
