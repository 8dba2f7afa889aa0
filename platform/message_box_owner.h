// Inside platform/ only: the window that message boxes belong to while a dialog runs (they are
// then kept above it and centred on it, and it takes no input until they close).
#pragma once

typedef struct _GtkWindow GtkWindow;

namespace platform {
void SetMessageBoxOwner(GtkWindow* owner);  // null: boxes belong to no window
}
