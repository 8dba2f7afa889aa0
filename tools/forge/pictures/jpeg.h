// JPEG encoding of the finished pictures with libjpeg-turbo, inside the subset the show's decoder
// accepts: baseline JFIF 1.01, three components (Y, Cb, Cr), no thumbnail, and luma sampled
// 2 × 2 (chroma halved both ways) or 1 × 1 (full chroma, for lettering and sharp colour edges).
#pragma once
#include <cstdint>
#include <vector>

#include "tools/forge/pictures/image.h"

enum class ChromaSampling { Half, Full };

std::vector<uint8_t> EncodeJpeg(const Image& image, int quality, ChromaSampling sampling);

// Decodes a JPEG made by EncodeJpeg back into an image (for the contact sheet); empty on failure.
Image DecodeJpeg(const std::vector<uint8_t>& bytes);
