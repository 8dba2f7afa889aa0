#include "platform/message_box.h"

#include <gtk/gtk.h>

#include <cstdio>

#include "platform/message_box_owner.h"

namespace platform {

namespace {
GtkWindow* boxOwner = nullptr;
}

// Only the pointer is stored, without a reference, so null must be set before the owner window is
// destroyed.
void SetMessageBoxOwner(GtkWindow* owner) { boxOwner = owner; }

bool InitGtk() {
  static int state = -1;  // -1 not tried, 0 no display, 1 ready
  if (state < 0) {
    // Has to come before GTK is initialised to have effect. The outcome is remembered, so a failed
    // start is not retried.
    gtk_disable_setlocale();
    state = gtk_init_check(nullptr, nullptr) ? 1 : 0;
  }
  return state == 1;
}

void ShowMessageBox(const char* text, const char* caption, MessageIcon icon) {
  if (!InitGtk()) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    return;
  }
  GtkWidget* box = gtk_message_dialog_new(boxOwner, GTK_DIALOG_MODAL,
                                          icon == MessageIcon::Error ? GTK_MESSAGE_ERROR : GTK_MESSAGE_OTHER,
                                          GTK_BUTTONS_OK, "%s", text);
  if (icon == MessageIcon::Error) {
    // GTK 3 draws no picture for its error type any more; a box that reports an error shows the
    // theme's error sign, as such boxes always have. The image is deprecated but still laid out.
    GtkWidget* image = gtk_image_new_from_icon_name("dialog-error", GTK_ICON_SIZE_DIALOG);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(box), image);
    G_GNUC_END_IGNORE_DEPRECATIONS
    gtk_widget_show(image);
  }
  gtk_window_set_title(GTK_WINDOW(box), caption);
  gtk_window_set_keep_above(GTK_WINDOW(box), TRUE);
  gtk_window_set_position(GTK_WINDOW(box), boxOwner ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
  while (gtk_events_pending()) gtk_main_iteration();
}

}  // namespace platform
