// A modal dialog through GTK 3, built from a template in dialog units and driven the way a
// Windows dialog procedure drives its dialog: the app receives what the user does (DialogEvents)
// and tells the dialog what to show through the functions below. One dialog at a time; every
// function acts on the dialog that is running and does nothing when none is.
//
// The dialog knows nothing of what its controls mean: the setup dialog's logic is the app's
// (app/setup_dialog_model.h, app/setup_dialog.cpp).
#pragma once

namespace platform {

enum class DialogControlKind {
  Label,          // left-aligned static text
  GroupBox,       // a frame with a caption around other controls
  DropDownList,   // a closed list showing its selected entry
  Button,         // push button, text centred
  DefaultButton,  // the push button Enter presses (unless another push button has the focus)
  ProgressBar,    // 0 … 100, smooth
};

// One control of a template. Position and size are dialog units (see dialog_metrics.h).
struct DialogControl {
  DialogControlKind kind;
  int id;            // 0 for controls nobody addresses
  const char* text;  // caption (null: none)
  int x, y, width, height;
};

// The lists and the buttons are tab stops: Tab and Shift+Tab go through them in the template's
// order.
struct DialogTemplate {
  const char* title;
  const char* fontFace;  // the font of every control, and what dialog units are measured with
  int fontPoints;
  int width, height;  // client area, dialog units
  const DialogControl* controls;
  int controlCount;
};

enum class MouseButton { Left, Middle, Right, Other };

// What the dialog reports. Every call comes from inside RunDialog, on the calling thread.
class DialogEvents {
 public:
  virtual ~DialogEvents() = default;
  // The window and its controls exist at their template size, not yet shown.
  virtual void Initialise() = 0;
  virtual void TimerTick() = 0;
  virtual void ButtonClicked(int id) = 0;
  virtual void SelectionChanged(int id, int index) = 0;
  // A press on the dialog's background, its labels or its group box (never on a button, a list
  // or the progress bar). Each press is reported once, however fast it follows the last.
  virtual void MousePressed(MouseButton button) = 0;
};

// Builds the dialog, calls Initialise, shows it centred, always on top, in a frame the window
// manager may only move (no close button, no minimising or maximising), and runs it until
// EndDialog; returns EndDialog's result. Escape and the window
// manager's close do nothing. -1 at once when there is no display to show it on. Message boxes
// shown while it runs belong to it.
int RunDialog(const DialogTemplate& dialogTemplate, DialogEvents* events);
// Makes RunDialog return `result` once the current event has been handled; the window goes.
void EndDialog(int result);

// From now until the dialog ends it takes no input: what the user does to it is dropped, as by a
// dialog busy inside a button's handler. It is still drawn (UpdateDialog), and message boxes shown
// meanwhile take their input as ever.
void HoldDialogInput();

struct DialogSize {
  int width = 0, height = 0;
};
// The client area in pixels. A smaller size than the template's cuts off what lies below or to
// the right; the position stays.
DialogSize DialogClientSize();
void SetDialogClientSize(DialogSize size);

void AddListEntry(int id, const char* text);
void SelectListEntry(int id, int index);  // reported through SelectionChanged like a user's choice

// One repeating timer for the dialog.
void StartDialogTimer(int milliseconds);
void StopDialogTimer();

// Logical fonts in the GDI sense: `height` > 0 is the character cell in pixels, < 0 the em;
// `width` > 0 the average character width (the face is stretched or narrowed to it), 0 natural;
// `weight` 400 normal, 700 bold. Returns a handle (> 0), or 0 when no font could be found.
int CreateDialogFont(const char* face, int width, int height, int weight);
void DeleteDialogFont(int font);
// Draws the button's text in `font` from now on (0: the dialog's font) and redraws it. The button
// keeps its look when the font is deleted afterwards.
void SetControlFont(int id, int font);

void ShowControl(int id);
void SetProgress(int id, int value);
// Handles every pending event (repaints, resizes) without waiting, as long work must between
// its steps so the dialog stays drawn.
void UpdateDialog();
void SleepMilliseconds(int milliseconds);

}  // namespace platform
