#include "app/window.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/screenshot.h"
#include "app/show_host.h"
#include "app/temp_files.h"
#include "base/gl_extensions.h"
#include "base/projection.h"
#include "base/settings.h"
#include "platform/message_box.h"

namespace {

// The extensions the show needs, in the order they are tested.
constexpr const char* RequiredExtensions[] = {
    "GL_EXT_fog_coord", "GL_EXT_separate_specular_color", "GL_EXT_texture_filter_anisotropic",
    "GL_EXT_texture_lod_bias", "GL_NV_texture_rectangle"};

void ErrorBox(const char* text) { platform::ShowMessageBox(text, "Error", platform::MessageIcon::Error); }

}  // namespace

void CreateDemoWindow() {
  // One text for both failures, as the show has always said it.
  if (!Host().CreateWindow(static_cast<int>(ScreenWidth), static_cast<int>(ScreenHeight)))
    ErrorBox("Can't register window class");
}

void CreateRenderContext() {
  if (!Host().CreateContext()) {
    ErrorBox("Can't create rendering context");
    return;  // the extension check then finds no extension string and start-up is abandoned
  }
  glViewport(0, 0, static_cast<int>(ScreenWidth), static_cast<int>(ScreenHeight));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_NORMALIZE);
  glShadeModel(GL_SMOOTH);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, ScreenWidth / ScreenHeight, 0.1, 256.0);
  glHint(GL_FOG_HINT, GL_NICEST);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
  glEnable(GL_TEXTURE_2D);
  glMatrixMode(GL_MODELVIEW);
  glClear(GL_COLOR_BUFFER_BIT);
  Host().Swap();
}

std::string MissingExtensionsMessage(const char* extensions) {
  std::string text = "Following extensions are not supported:\n\n";
  bool missing = false;
  for (const char* name : RequiredExtensions) {
    // A plain substring search: a longer name that contains the wanted one counts too.
    if (extensions && std::strstr(extensions, name)) continue;
    missing = true;
    text += name;
    text += std::strcmp(name, "GL_NV_texture_rectangle") == 0 ? "\n\n" : "\n";
  }
  if (!missing) return {};
  text += "Use videocard based on nVidia chipset\nsuch as GeForce2 MX-400 or better";
  return text;
}

bool CheckExtensions() {
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  const std::string message = MissingExtensionsMessage(extensions);
  if (!message.empty()) {
    platform::ShowMessageBox(message.c_str(), "OpenGL initialization failed", platform::MessageIcon::None);
    return false;
  }
  LoadExtensionEntryPoints();
  return true;
}

void CloseShow() {
  Host().DeleteContext();
  Host().RestoreDesktopMode();
  RemoveTempFiles();
  // The music is not stopped first; it ends with the process.
  std::exit(0);
}

void DemoWindowProc(const platform::WindowEvent& event) {
  switch (event.kind) {
    case platform::WindowEventKind::Close:
      CloseShow();
    case platform::WindowEventKind::KeyDown:
      if (event.key == platform::KeyEscape) CloseShow();
      if (event.key == platform::KeyF12) RequestScreenshot();
      break;
    case platform::WindowEventKind::Resized:
      if (event.height > 0) {
        glViewport(0, 0, event.width, event.height);
        SetPerspectiveProjection(45.0, static_cast<double>(event.width) / event.height);
      }
      break;
    case platform::WindowEventKind::MouseMove:
      Host().WarpCursor(static_cast<int>(ScreenWidth * 0.5), static_cast<int>(ScreenHeight * 0.5));
      break;
    case platform::WindowEventKind::None:
      break;
  }
}

void PumpOneMessage() {
  if (CloseRequestedBySignal()) CloseShow();  // SIGINT, SIGTERM or SIGHUP in a mode of the show's own
  platform::WindowEvent event;
  if (Host().NextMessage(&event)) DemoWindowProc(event);
}
