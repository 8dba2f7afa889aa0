/*
 * Compiles the averaging draw at construction, so that Draw is a single list call while Capture
 * refills the textures the list binds. The slots must therefore stay the same textures after
 * construction.
 */
#include "render/frame_history.h"

#include "assets/texture.h"
#include "base/settings.h"
#include "render/screen_effects.h"

FrameHistory::FrameHistory(double slots) {
  // Guards the cast: a count of zero or less (or not a number) gives an empty history.
  slotCount = slots >= 1 ? static_cast<uint32_t>(slots) : 0;
  nextSlot = 0;
  const int w = static_cast<int>(ScreenWidth), h = static_cast<int>(ScreenHeight);
  for (uint32_t i = 0; i < slotCount; ++i) {
    auto texture = std::make_unique<Texture>();
    texture->CreateBlank(w, h, GL_RGBA);
    texture->UploadRectangle(GL_LINEAR);
    slot.push_back(std::move(texture));
  }

  displayList = glGenLists(1);
  glNewList(displayList, GL_COMPILE);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, 1, 0, 1, -1, 1);
  // Saves the enable flags only; the blend function is not among them and outlives the pop.
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_TEXTURE_RECTANGLE_NV);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  if (slotCount > 0) {
    // With 4 slots each quad is drawn at 0.25 and added to the others.
    const double weight = 1.0 / slotCount;
    glColor3d(weight, weight, weight);
  }
  for (const auto& texture : slot) {
    texture->Bind();
    DrawFullScreenQuad();
  }
  glColor3d(1, 1, 1);
  glPopAttrib();
  // The projection stack is still current here; selecting model-view first would pop the wrong
  // one.
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glEndList();
}

FrameHistory::~FrameHistory() {
  for (auto& texture : slot) texture->Release();
  slot.clear();
  glDeleteLists(displayList, 1);
}

void FrameHistory::Capture() {
  if (slotCount == 0) return;
  Texture* target = slot[nextSlot].get();
  ++nextSlot;
  CopyFrameInto(target);
  // With 3 slots the writes go 0, 1, 2, 0; wrapping here keeps nextSlot a valid index between
  // calls.
  if (nextSlot == slotCount) nextSlot = 0;
}

void FrameHistory::Draw() const { glCallList(displayList); }
