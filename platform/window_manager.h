// Inside platform/ only: which window manager runs the desktop, for the few requests that one of
// them honours in a way of its own. Kept apart because the X11 headers' macros (None, Status, …)
// clash with ordinary names.
#pragma once

namespace platform {

// True when the X11 desktop's window manager calls itself Openbox (GTK must be started).
bool WindowManagerIsOpenbox();

}  // namespace platform
