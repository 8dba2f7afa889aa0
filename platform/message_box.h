// Modal message boxes through GTK 3. Without a display the text goes to stderr instead, so a
// failure is never silent.
#pragma once

namespace platform {

enum class MessageIcon { None, Error };

// Shows `text` in a modal box titled `caption` with one OK button and waits for it.
void ShowMessageBox(const char* text, const char* caption, MessageIcon icon);

// Starts GTK once (without touching the locale, so numbers keep printing with a dot). False when
// there is no display; safe to call repeatedly.
bool InitGtk();

}  // namespace platform
