/*
 * Asks GDK for the default screen and compares its window manager's name with "Openbox"; a screen
 * outside X11 gives false.
 */
#include "platform/window_manager.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace platform {

bool WindowManagerIsOpenbox() {
#ifdef GDK_WINDOWING_X11
  GdkScreen* screen = gdk_screen_get_default();
  return GDK_IS_X11_SCREEN(screen) && g_strcmp0(gdk_x11_screen_get_window_manager_name(screen), "Openbox") == 0;
#else
  return false;
#endif
}

}  // namespace platform
