// Everything the show, its tools and its tests ask of the machine: the whole list of platform
// services, one header each. Only platform/ includes SDL, GTK, EGL, libarchive, SDL_mixer,
// FreeType and fontconfig; the layers above include the headers below and nothing else of it
// (tests/build/include_layers.sh fails when code outside platform/ includes one not listed here).
#pragma once
#include "platform/archive.h"             // reading archives and extracting them safely (libarchive)
#include "platform/binary_file.h"         // whole byte ranges from and to a file descriptor
#include "platform/dialog.h"              // the modal setup dialog from a template (GTK 3)
#include "platform/dialog_metrics.h"      // dialog units and logical fonts as pixels
#include "platform/executable_folder.h"   // the folder this program's executable lies in (/proc/self/exe)
#include "platform/font_outline.h"        // installed fonts (fontconfig) and glyph outlines (FreeType)
#include "platform/gl_proc.h"             // OpenGL extension entry points for the current context
#include "platform/memory.h"              // the process-wide heap tuning every program applies first
#include "platform/message_box.h"         // modal message boxes (GTK 3), stderr without a display
#include "platform/music.h"               // one MP3 stream at a time (SDL2_mixer)
#include "platform/offscreen.h"           // offscreen OpenGL on an EGL pbuffer, no display server
#include "platform/rar4_headers.h"        // the block headers of a RAR 4 archive, with each file's CRC-32
#include "platform/regular_file.h"        // opening a file only when it is a regular one (no FIFO, device, folder)
#include "platform/scaled_framebuffer.h"  // the show drawn at its own size and scaled onto the screen
#include "platform/signals_held.h"        // every signal held back for a scope
#include "platform/window.h"              // the show's window, its context, events and full screen (SDL2)
