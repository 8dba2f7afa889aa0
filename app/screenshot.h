// F12: the current picture as "screenshot%.3d.bmp" in the current directory (24-bit uncompressed
// BMP, bottom row first), with one frame of white as a camera-like acknowledgement.
#pragma once
#include <array>
#include <cstdint>
#include <string>

extern uint32_t ScreenshotCounter;  // 0 at start, +1 after every screenshot, files or not

constexpr uint32_t BmpHeaderSize = 54;
// The 54-byte header for a width × height 24-bit picture.
std::array<uint8_t, BmpHeaderSize> MakeBmpHeader(int width, int height);
// "screenshot000.bmp", … "screenshot999.bmp", "screenshot1000.bmp", …
std::string ScreenshotFileName(uint32_t counter);

// F12 asks for a screenshot; the main loop takes it once the next frame is drawn, before its swap.
void RequestScreenshot();
void TakeRequestedScreenshot();
// Writes the frame just drawn (still in the back buffer) to the next numbered file, shows it, and
// leaves white in the back buffer for the caller's swap to flash.
void SaveScreenshot();
