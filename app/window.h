// The show's one window, its OpenGL context and initial GL state, the extension check, the
// close path and the two projection routines.
#pragma once
#include <string>

#include "base/gl.h"
#include "platform/window.h"

// Creates the hidden pop-up window of ScreenWidth × ScreenHeight (on failure: the box
// "Can't register window class", and start-up goes on).
void CreateDemoWindow();
// Creates the rendering context on the window (or the capture tool's offscreen surface), makes it
// current and sets the initial GL state; clears and swaps once.
void CreateRenderContext();
// True when all five extensions are present; otherwise shows which are missing and returns false.
bool CheckExtensions();
// The message CheckExtensions shows for an extension string (null: none at all); empty when
// nothing is missing.
std::string MissingExtensionsMessage(const char* extensions);

// Ends the show from inside any frame: context deleted, desktop mode restored, unpacked files
// removed, exit code 0. Escape, the window's close button and Alt+F4 come here, and SIGINT,
// SIGTERM and SIGHUP while the show plays (at the next frame).
[[noreturn]] void CloseShow();

// The window procedure: Escape and close end the show, F12 saves a screenshot, a mouse move puts
// the hidden cursor back to the centre, a resize resets viewport and projection.
void DemoWindowProc(const platform::WindowEvent& event);
// Handles at most one pending message (the top of every frame).
void PumpOneMessage();
