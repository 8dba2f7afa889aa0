// The dialog in GTK 3: a non-resizable top-level window whose client area is a GtkLayout, so
// every control sits at the pixel rectangle its template gives, and the window can be smaller
// than its controls (the setup dialog starts with its bottom cut off). Fonts are found through
// fontconfig; their OS/2 metrics size them as GDI would (dialog_metrics.h).
#include "platform/dialog.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialog_metrics.h"
#include "platform/font_outline.h"
#include "platform/message_box.h"
#include "platform/message_box_owner.h"
#include "platform/window_manager.h"

namespace platform {
namespace {

// Limits the style rules to this window; the provider that carries them is installed for the whole
// screen.
constexpr char kStyleClass[] = "tharnovelle-dialog";
// Measured in the dialog font; its pixel width goes into the base units that turn template
// coordinates into pixels.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kDefaultDpi = 96;

// A logical font made concrete: the face fontconfig chose, at a whole em and a stretch.
struct ResolvedFont {
  std::string family;  // the chosen face's own family name, so Pango draws that very face
  int weight = 400;
  LogicalFontSize size;
  FontDesignMetrics metrics;
};

// Fills in everything but the size, which callers work out afterwards, in CreateDialogFont from
// the metrics found here. On false, *font is untouched.
bool ResolveFont(const char* face, int weight, ResolvedFont* font) {
  FontFile file;
  if (!FindFont(face, weight, false, &file)) return false;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face ftFace = nullptr;
  bool ok = FT_New_Face(library, file.path.c_str(), file.faceIndex, &ftFace) == 0 && ftFace->units_per_EM > 0;
  if (ok) {
    font->family = ftFace->family_name ? ftFace->family_name : face;
    font->weight = weight;
    FontDesignMetrics& m = font->metrics;
    m.unitsPerEm = ftFace->units_per_EM;
    // The table belongs to the face, so its values are copied out before FT_Done_Face.
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ftFace, FT_SFNT_OS2))) {
      m.winAscent = os2->usWinAscent;
      m.winDescent = os2->usWinDescent;
      m.averageCharWidth = os2->xAvgCharWidth;
    } else {  // no OS/2 table: the typographic extent, natural widths
      m.winAscent = ftFace->ascender;
      // FreeType gives the descender as negative below the baseline; -400 becomes a descent of
      // 400.
      m.winDescent = -ftFace->descender;
    }
  }
  if (ftFace) FT_Done_Face(ftFace);
  FT_Done_FreeType(library);
  return ok;
}

// The caller frees the description.
PangoFontDescription* DescribeFont(const ResolvedFont& font) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font.family.c_str());
  pango_font_description_set_weight(description, static_cast<PangoWeight>(font.weight));
  // An absolute size is in pixels times PANGO_SCALE (1024), so 11 pixels become 11264 and Pango
  // does not scale them by the screen's resolution.
  pango_font_description_set_absolute_size(description, font.size.emPixels * PANGO_SCALE);
  return description;
}

// Signal handlers receive a Control's address as their data, so it must not move while its widget
// lives. That is why the controls are held through unique_ptr: the vector can grow without moving
// them.
struct Control {
  DialogControlKind kind;
  int id = 0;
  std::string text;
  GtkWidget* widget = nullptr;
  bool ownFont = false;  // the text is drawn in `font` instead of by a label
  ResolvedFont font;
};

struct DialogState {
  GtkWidget* window = nullptr;
  GtkWidget* layout = nullptr;  // the client area
  DialogEvents* events = nullptr;
  std::vector<std::unique_ptr<Control>> controls;
  guint timer = 0;
  std::map<int, ResolvedFont> fonts;
  int nextFont = 1;
  int result = 0;
  DialogSize client;
  bool inputHeld = false;  // HoldDialogInput: what the user does to the dialog is dropped
} dialog;

// Null for an unknown id, which makes the functions that take an id do nothing. If two controls
// share an id, the first in the template is found.
Control* FindControl(int id) {
  for (auto& control : dialog.controls)
    if (control->id == id) return control.get();
  return nullptr;
}

// ---- Events -------------------------------------------------------------------------------------

gboolean OnBackgroundPress(GtkWidget*, GdkEventButton* event, gpointer) {
  // GTK adds a second event for a double and a triple click; only the presses themselves count.
  if (event->type != GDK_BUTTON_PRESS || !dialog.events) return TRUE;
  const MouseButton button = event->button == 1   ? MouseButton::Left
                             : event->button == 2 ? MouseButton::Middle
                             : event->button == 3 ? MouseButton::Right
                                                  : MouseButton::Other;
  dialog.events->MousePressed(button);
  return TRUE;
}

// Buttons and lists keep every press to themselves, as their own windows would.
gboolean KeepPress(GtkWidget*, GdkEventButton*, gpointer) { return TRUE; }

// TRUE keeps GTK from destroying the window, so a close request from the window manager has no
// effect and the dialog ends through EndDialog.
gboolean IgnoreClose(GtkWidget*, GdkEvent*, gpointer) { return TRUE; }

// The frame the template asks for: a title bar and a border, no system menu, so the window manager
// may only move the dialog. Left to itself a window manager offers to minimise it (and the dialog,
// always on top and with no taskbar entry of its own, then has no way back), to maximise, shade
// or close it. The Motif hints say so to most window managers; GTK sets its own when the window
// is realised, so these go on after that.
void AskForAMovableFrame(GtkWidget* window, gpointer) {
  GdkWindow* gdkWindow = gtk_widget_get_window(window);
  if (!gdkWindow) return;
  gdk_window_set_decorations(gdkWindow, static_cast<GdkWMDecoration>(GDK_DECOR_BORDER | GDK_DECOR_TITLE));
  gdk_window_set_functions(gdkWindow, GDK_FUNC_MOVE);
}

// Openbox honours only the move and resize bits of the Motif hints and keeps offering to minimise
// (and to make full-screen) any dialog; the one request it honours that takes minimising away
// and keeps the title bar is the window type of a torn-off toolbar. Other window managers keep
// the dialog type: KWin, for one, hides the toolbars of an application that is not active.
GdkWindowTypeHint DialogTypeHint() {
  return WindowManagerIsOpenbox() ? GDK_WINDOW_TYPE_HINT_TOOLBAR : GDK_WINDOW_TYPE_HINT_DIALOG;
}

// Enter presses the default button, as in any dialog, unless a push button has the focus (that
// one is pressed) or a list is open (it takes its entry).
gboolean OnKeyPress(GtkWidget* window, GdkEventKey* event, gpointer) {
  // FALSE passes the key on to GTK's usual handling.
  if (event->keyval != GDK_KEY_Return && event->keyval != GDK_KEY_KP_Enter && event->keyval != GDK_KEY_ISO_Enter)
    return FALSE;
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
  // A drop-down list contains a button of its own, which GTK_IS_BUTTON accepts too. The ancestor
  // test leaves it out, so Enter on a closed list still presses the default button.
  if (focus && GTK_IS_BUTTON(focus) && !gtk_widget_get_ancestor(focus, GTK_TYPE_COMBO_BOX)) return FALSE;
  GtkWidget* defaultButton = gtk_window_get_default_widget(GTK_WINDOW(window));
  return defaultButton && gtk_widget_activate(defaultButton);
}

void OnClicked(GtkButton*, gpointer data) {
  if (dialog.events) dialog.events->ButtonClicked(static_cast<Control*>(data)->id);
}

// GTK emits "changed" for a choice made by SelectListEntry as well, so that is reported like the
// user's own.
void OnChanged(GtkComboBox* list, gpointer data) {
  const int index = gtk_combo_box_get_active(list);
  // The index is -1 when nothing is selected, and that is not reported.
  if (dialog.events && index >= 0) dialog.events->SelectionChanged(static_cast<Control*>(data)->id, index);
}

gboolean OnTimer(gpointer) {
  if (dialog.events) dialog.events->TimerTick();
  // Keeps the timer repeating. If TimerTick has called StopDialogTimer, the source is already gone
  // and this does not bring it back.
  return G_SOURCE_CONTINUE;
}

// Draws a button's text in its own font, centred both ways, stretched as the font asks.
gboolean DrawOwnFontText(GtkWidget* widget, cairo_t* cr, gpointer data) {
  const Control& control = *static_cast<Control*>(data);
  // FALSE here and at the end lets the drawing go on as usual; without a font of its own, the
  // button's label shows the text.
  if (!control.ownFont) return FALSE;
  PangoLayout* layout = gtk_widget_create_pango_layout(widget, control.text.c_str());
  PangoFontDescription* description = DescribeFont(control.font);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  int textWidth = 0, textHeight = 0;
  pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
  GdkRGBA colour;
  // The colour comes from the button's current state, so the text follows the theme when the
  // button is pressed or disabled.
  GtkStyleContext* style = gtk_widget_get_style_context(widget);
  gtk_style_context_get_color(style, gtk_style_context_get_state(style), &colour);
  cairo_save(cr);
  gdk_cairo_set_source_rgba(cr, &colour);
  // The origin moves to the button's centre before the stretch, so the text narrows or widens
  // evenly about it. In a button 100 wide, text 60 wide at a scale of 0.5 runs from 35 to 65.
  cairo_translate(cr, gtk_widget_get_allocated_width(widget) / 2.0, gtk_widget_get_allocated_height(widget) / 2.0);
  cairo_scale(cr, control.font.size.horizontalScale, 1.0);
  cairo_move_to(cr, -textWidth / 2.0, -textHeight / 2.0);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
  return FALSE;
}

// While the dialog prepares the show it must not respond: every event GTK handles passes here,
// and what the user does to the dialog's own window (keys, clicks, the pointer's coming and going)
// is dropped. Drawing goes on, and so does input to the message boxes shown meanwhile.
bool IsUserInput(const GdkEvent* event) {
  switch (event->type) {
    case GDK_MOTION_NOTIFY:
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
    case GDK_ENTER_NOTIFY:
    case GDK_LEAVE_NOTIFY:
    case GDK_SCROLL:
    case GDK_TOUCH_BEGIN:
    case GDK_TOUCH_UPDATE:
    case GDK_TOUCH_END:
    case GDK_TOUCH_CANCEL:
      return true;
    default:
      return false;
  }
}

void PassEvent(GdkEvent* event, gpointer) { gtk_main_do_event(event); }

void HandleEvent(GdkEvent* event, gpointer) {
  if (dialog.inputHeld && dialog.window && event->any.window && IsUserInput(event) &&
      gdk_window_get_toplevel(event->any.window) == gtk_widget_get_window(dialog.window))
    return;
  gtk_main_do_event(event);
}

// ---- Building -----------------------------------------------------------------------------------

int ScreenDpi() {
  const double resolution = gdk_screen_get_resolution(gdk_screen_get_default());
  // GDK reports a negative resolution when none is set, hence the default. Otherwise it is
  // rounded: 95.6 gives 96.
  return resolution > 0 ? static_cast<int>(resolution + 0.5) : kDefaultDpi;
}

// The dialog font's pixels and the base units measured with it.
struct DialogFont {
  ResolvedFont font;
  DialogBaseUnits units;
};

DialogFont MeasureDialogFont(const DialogTemplate& t) {
  DialogFont result;
  ResolvedFont& font = result.font;
  const bool found = ResolveFont(t.fontFace, 400, &font);
  if (!found) font.family = t.fontFace;
  font.size.emPixels = PointsToPixels(t.fontPoints, ScreenDpi());
  // With no font at all Pango measures boxes and a line of a million pixels: the dialog would be
  // wider than its template and taller than any screen.
  if (!found) {
    result.units = FallbackBaseUnits(font.size.emPixels);
    return result;
  }
  PangoLayout* layout = gtk_widget_create_pango_layout(dialog.window, kAlphabet);
  PangoFontDescription* description = DescribeFont(font);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  int alphabetWidth = 0, lineHeight = 0;
  pango_layout_get_pixel_size(layout, &alphabetWidth, &lineHeight);
  g_object_unref(layout);
  const int cell = font.metrics.unitsPerEm > 0 ? CellHeightPixels(font.metrics, font.size.emPixels) : lineHeight;
  result.units = BaseUnitsFromFont(alphabetWidth, cell);
  return result;
}

// Every control in the dialog's font, at a height no theme inflates beyond its rectangle.
void StyleDialog(const DialogFont& font) {
  const std::string scope = std::string("window.") + kStyleClass;
  const std::string css = scope + ", " + scope + " * { font-family: \"" + font.font.family +
                          "\"; font-size: " + std::to_string(font.font.size.emPixels) +
                          "px; font-weight: normal; }\n" + scope +
                          " button { min-height: 0; min-width: 0; padding: 0 4px; }\n" + scope +
                          " combobox button { padding: 1px 4px; }\n" + scope +
                          " combobox arrow { min-height: 8px; min-width: 8px; }\n" + scope +
                          " frame > label { padding: 0 2px; }\n" + scope +
                          " progressbar trough, " + scope + " progressbar progress { min-height: " +
                          std::to_string(2 * font.units.y) + "px; }\n";
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The screen holds its own reference, so the rules stay in force after this one is dropped.
  g_object_unref(provider);
  gtk_style_context_add_class(gtk_widget_get_style_context(dialog.window), kStyleClass);
}

// The widget belongs to nobody until Build puts it into the layout, which takes it over. The
// Control passed in must outlive it, as the handlers keep its address.
GtkWidget* MakeWidget(Control* control) {
  const char* text = control->text.c_str();
  switch (control->kind) {
    case DialogControlKind::Label: {
      GtkWidget* label = gtk_label_new(text);
      gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
      gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
      return label;
    }
    case DialogControlKind::GroupBox:
      return gtk_frame_new(text);
    case DialogControlKind::DropDownList: {
      GtkWidget* list = gtk_combo_box_text_new();
      g_signal_connect(list, "changed", G_CALLBACK(OnChanged), control);
      // Connected after the widget's own handling, so KeepPress stops the presses the list has no
      // use for before they travel up to OnBackgroundPress.
      g_signal_connect_after(list, "button-press-event", G_CALLBACK(KeepPress), nullptr);
      return list;
    }
    case DialogControlKind::Button:
    case DialogControlKind::DefaultButton: {
      GtkWidget* button = gtk_button_new_with_label(text);
      g_signal_connect(button, "clicked", G_CALLBACK(OnClicked), control);
      g_signal_connect_after(button, "button-press-event", G_CALLBACK(KeepPress), nullptr);
      // Runs after GTK has drawn the button, so the text lands on top of its background.
      g_signal_connect_after(button, "draw", G_CALLBACK(DrawOwnFontText), control);
      return button;
    }
    case DialogControlKind::ProgressBar:
      return gtk_progress_bar_new();
  }
  return nullptr;
}

// A group box's caption starts one average character in from the frame's left edge.
void IndentCaption(GtkWidget* frame, int frameWidth, int indent) {
  GtkWidget* label = gtk_frame_get_label_widget(GTK_FRAME(frame));
  if (!label) return;
  int labelWidth = 0;
  gtk_widget_get_preferred_width(label, nullptr, &labelWidth);
  const int room = frameWidth - labelWidth;
  // GTK places the caption by a fraction of the free room, not by pixels: a frame of 200 with a
  // caption of 50 and an indent of 6 gives 6 / 150 = 0.04. A caption that leaves no more room than
  // the indent keeps GTK's placing, which also avoids dividing by zero.
  if (room > indent) gtk_frame_set_label_align(GTK_FRAME(frame), static_cast<float>(indent) / room, 0.5f);
}

// Tab and Shift+Tab go through the lists and the buttons in the template's order, as a dialog's
// tab stops always have; GTK's own order would be the screen's, row by row ("Read Me !" before
// "return 0"). The focus chain is deprecated in GTK 3 but is its one way to give an order.
void SetTabOrder() {
  GList* chain = nullptr;
  for (const auto& control : dialog.controls)
    if (control->kind == DialogControlKind::DropDownList || control->kind == DialogControlKind::Button ||
        control->kind == DialogControlKind::DefaultButton)
      chain = g_list_append(chain, control->widget);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_container_set_focus_chain(GTK_CONTAINER(dialog.layout), chain);
  G_GNUC_END_IGNORE_DEPRECATIONS
  g_list_free(chain);
}

void Build(const DialogTemplate& t) {
  dialog.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* window = GTK_WINDOW(dialog.window);
  gtk_window_set_title(window, t.title);
  gtk_window_set_type_hint(window, DialogTypeHint());
  gtk_window_set_resizable(window, FALSE);  // its size is the client area's, set from here only
  gtk_window_set_deletable(window, FALSE);
  gtk_window_set_keep_above(window, TRUE);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  g_signal_connect(dialog.window, "delete-event", G_CALLBACK(IgnoreClose), nullptr);
  g_signal_connect_after(dialog.window, "realize", G_CALLBACK(AskForAMovableFrame), nullptr);
  g_signal_connect(dialog.window, "key-press-event", G_CALLBACK(OnKeyPress), nullptr);
  gtk_widget_add_events(dialog.window, GDK_BUTTON_PRESS_MASK);
  g_signal_connect(dialog.window, "button-press-event", G_CALLBACK(OnBackgroundPress), nullptr);

  const DialogFont font = MeasureDialogFont(t);
  StyleDialog(font);
  dialog.layout = gtk_layout_new(nullptr, nullptr);
  gtk_widget_add_events(dialog.layout, GDK_BUTTON_PRESS_MASK);
  gtk_container_add(GTK_CONTAINER(dialog.window), dialog.layout);

  GtkWidget* defaultButton = nullptr;
  for (int i = 0; i < t.controlCount; ++i) {
    const DialogControl& c = t.controls[i];
    auto control = std::make_unique<Control>();
    control->kind = c.kind;
    control->id = c.id;
    control->text = c.text ? c.text : "";
    control->widget = MakeWidget(control.get());
    const PixelRect r = DialogUnitsToPixels(c.x, c.y, c.width, c.height, font.units);
    // A closed list is as tall as its line; the template's height is that of the open list.
    const bool isList = c.kind == DialogControlKind::DropDownList;
    gtk_widget_set_size_request(control->widget, r.width, isList ? -1 : r.height);
    gtk_layout_put(GTK_LAYOUT(dialog.layout), control->widget, r.x, r.y);
    if (c.kind == DialogControlKind::DefaultButton) defaultButton = control->widget;
    if (c.kind == DialogControlKind::GroupBox) IndentCaption(control->widget, r.width, font.units.x);
    dialog.controls.push_back(std::move(control));
  }
  SetTabOrder();
  const PixelRect client = DialogUnitsToPixels(0, 0, t.width, t.height, font.units);
  SetDialogClientSize({client.width, client.height});
  if (defaultButton) {
    gtk_widget_set_can_default(defaultButton, TRUE);
    gtk_window_set_default(window, defaultButton);
  }
}

void Destroy() {
  StopDialogTimer();
  if (dialog.inputHeld) gdk_event_handler_set(PassEvent, nullptr, nullptr);  // GTK's own way again
  SetMessageBoxOwner(nullptr);
  if (dialog.window) gtk_widget_destroy(dialog.window);
  while (gtk_events_pending()) gtk_main_iteration();  // the window really goes before the show
  dialog = DialogState{};
}

}  // namespace

// Blocks until EndDialog is called and returns the result given there, or -1 when GTK cannot be
// started.
int RunDialog(const DialogTemplate& dialogTemplate, DialogEvents* events) {
  if (!InitGtk()) return -1;
  Build(dialogTemplate);
  // Set only after Build, so nothing is reported while the controls are being made.
  dialog.events = events;
  // Runs while the window is still hidden, so the lists, fonts and size it sets are there when the
  // dialog first appears.
  events->Initialise();
  SetMessageBoxOwner(GTK_WINDOW(dialog.window));
  gtk_widget_show_all(dialog.window);
  gtk_window_present(GTK_WINDOW(dialog.window));
  gtk_main();
  // Copied out first, because Destroy resets the whole state.
  const int result = dialog.result;
  Destroy();
  return result;
}

// Destroys nothing itself, so a handler may call it: the window and controls live on until
// gtk_main returns and RunDialog cleans up.
void EndDialog(int result) {
  if (!dialog.window) return;
  dialog.result = result;
  dialog.events = nullptr;  // nothing more is reported
  gtk_main_quit();
}

void HoldDialogInput() {
  if (!dialog.window || dialog.inputHeld) return;
  dialog.inputHeld = true;
  gdk_event_handler_set(HandleEvent, nullptr, nullptr);
}

DialogSize DialogClientSize() { return dialog.client; }

// The window cannot be resized by the user and follows the size the layout asks for. Controls keep
// their places, so a smaller size cuts them off and a larger one brings them back into view.
void SetDialogClientSize(DialogSize size) {
  if (!dialog.layout) return;
  dialog.client = size;
  gtk_widget_set_size_request(dialog.layout, size.width, size.height);
}

// Entries are numbered from 0 in the order they are added; SelectListEntry and SelectionChanged
// use those numbers.
void AddListEntry(int id, const char* text) {
  if (Control* c = FindControl(id); c && c->kind == DialogControlKind::DropDownList)
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(c->widget), text);
}

void SelectListEntry(int id, int index) {
  if (Control* c = FindControl(id); c && c->kind == DialogControlKind::DropDownList)
    gtk_combo_box_set_active(GTK_COMBO_BOX(c->widget), index);
}

void StartDialogTimer(int milliseconds) {
  if (!dialog.window) return;
  // There is one timer, so starting it again replaces the old interval instead of adding a second
  // tick.
  StopDialogTimer();
  dialog.timer = g_timeout_add(static_cast<guint>(milliseconds), OnTimer, nullptr);
}

void StopDialogTimer() {
  if (dialog.timer) g_source_remove(dialog.timer);
  dialog.timer = 0;
}

int CreateDialogFont(const char* face, int width, int height, int weight) {
  if (!dialog.window || height == 0) return 0;
  ResolvedFont font;
  if (!ResolveFont(face, weight, &font)) return 0;
  font.size = SizeLogicalFont(font.metrics, width, height);
  // Handles count up and are not reused within a dialog, so a deleted one cannot come to mean
  // another font.
  const int handle = dialog.nextFont++;
  dialog.fonts[handle] = font;
  return handle;
}

// Buttons already using the font keep drawing with it, as SetControlFont gave them a copy.
void DeleteDialogFont(int font) { dialog.fonts.erase(font); }

void SetControlFont(int id, int font) {
  Control* c = FindControl(id);
  if (!c || (c->kind != DialogControlKind::Button && c->kind != DialogControlKind::DefaultButton)) return;
  const auto found = dialog.fonts.find(font);
  // An unknown or deleted handle, 0 included, puts the button back to the dialog's font.
  c->ownFont = found != dialog.fonts.end();
  if (c->ownFont) c->font = found->second;
  // The label draws the text in the dialog's font; with a font of its own the button draws it.
  if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(c->widget))) gtk_widget_set_opacity(label, c->ownFont ? 0.0 : 1.0);
  // GTK cannot see that the Control has changed, so the redraw has to be asked for.
  gtk_widget_queue_draw(c->widget);
}

void ShowControl(int id) {
  if (Control* c = FindControl(id)) gtk_widget_show(c->widget);
}

// The value is a percentage held to 0..100: 25 gives 0.25, and 150 fills the bar like 100.
void SetProgress(int id, int value) {
  if (Control* c = FindControl(id); c && c->kind == DialogControlKind::ProgressBar)
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(c->widget), std::clamp(value, 0, 100) / 100.0);
}

// Lets the window repaint and react while the caller is busy with long work. Handlers run inside
// this call, so the caller's DialogEvents methods may be entered before it returns.
void UpdateDialog() {
  if (!dialog.window) return;
  while (gtk_events_pending()) gtk_main_iteration();
}

// Blocks the thread, and the dialog does not react meanwhile; longer waits need UpdateDialog calls
// in between.
void SleepMilliseconds(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace platform
