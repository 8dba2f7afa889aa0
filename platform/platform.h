// Everything the show asks of the machine: the whole list of platform services. Only platform/
// includes SDL, GTK, EGL, libarchive, SDL_mixer, FreeType and fontconfig.
#pragma once
#include "platform/dialog.h"
#include "platform/executable_folder.h"
#include "platform/gl_proc.h"
#include "platform/memory.h"
#include "platform/message_box.h"
#include "platform/music.h"
#include "platform/offscreen.h"
#include "platform/window.h"
