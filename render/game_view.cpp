/*
 * Runs one frame of the window from the engine's state to the back buffer. drawFrame first brings
 * the fight, the sound placements and the widget list up to date, then asks the redraw gate
 * whether the picture would change, and only then draws. That first half runs on skipped frames
 * too, so sounds and fades keep going while the screen stands still. The caller shows a drawn
 * frame with swap().
 */
#include "render/game_view.h"

#include <imgui.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/picture.h"
#include "engine/ui/ui_system.h"
#include "render/combat_hud.h"
#include "render/desktop_links.h"
#include "render/gl.h"
#include "render/sdl_audio_backend.h"
#include "render/spatial_audio.h"
#include "render/ui_fonts.h"
#include "render/window.h"

namespace render {

namespace {

// The desktop's note, light on the game's dark screens, at the foot of the screen, under the menu's
// row of links, over everything the game draws.
void drawDesktopNote(const std::string& text, ImDrawList& list, float w, float h) {
  // Sizes are given for a screen 1080 pixels high. At 720 the scale is 0.667 and the box is 600 x
  // 53, but it always leaves 10 pixels free on each side of a narrow window.
  const float scale = h / 1080.f;
  const float boxW = std::min(900.f * scale, w - 20.f), boxH = 80.f * scale;
  const ImVec2 min((w - boxW) / 2.f, h - boxH - 10.f * scale);
  list.AddRectFilled(min, ImVec2(min.x + boxW, min.y + boxH), IM_COL32(236, 239, 246, 242),
                     8.f * scale);
  const float pixels = 36.f * scale;
  ImFont* font = uiFontFor(pixels);
  const ImVec2 size = font->CalcTextSizeA(pixels, boxW, 0.f, text.c_str());
  list.AddText(font, pixels, ImVec2(min.x + (boxW - size.x) / 2.f, min.y + (boxH - size.y) / 2.f),
               IM_COL32(20, 28, 56, 255), text.c_str());
}

}  // namespace

GameView::GameView(Window& window) : window_(window), imgui_(window) {}

bool GameView::pumpEvents(engine::Engine& e, bool feedInput) {
  // With a null input system the game receives no input from the window, while ImGui still gets
  // the events.
  return window_.pumpEvents(feedInput ? e.system<engine::InputSystem>() : nullptr,
                            [this](const SDL_Event& ev) { imgui_.processEvent(ev); });
}

bool GameView::drawFrame(engine::Engine& e, float dt, bool force) {
  const float w = static_cast<float>(window_.width()), h = static_cast<float>(window_.height());
  // The engine that was current is put back on both ways out. If there was none, `e` stays
  // current.
  engine::Engine* previous = engine::Engine::currentOrNull();
  e.makeCurrent();
  SdlAudioBackend* out = nullptr;
  // The cast gives null for any other audio backend; then no shot sounds are played and no
  // placements are set.
  if (auto* audio = e.system<engine::AudioSystem>())
    out = dynamic_cast<SdlAudioBackend*>(&audio->backend());
  // Without a source the default snapshot has no player, so drawCombatHud draws nothing.
  const CombatSnapshot snap = combatSource_ ? combatSource_(e, w, h) : CombatSnapshot{};
  // Uses the engine's unscaled time, so the markers fade at real speed even when game time is
  // slowed; `dt` goes only to the scene.
  combat_.update(snap, static_cast<float>(e.time().unscaledDeltaTime), h, out);
  if (out) out->setPlacements(placeSources(e));
  const std::vector<engine::UiDrawItem> items = engine::buildDrawList(e);
  auto* ui = e.system<engine::UiSystem>();
  // An empty list for the gate to compare when there is no UiSystem.
  static const std::vector<engine::GuiItem> noGui;
  if (window_.takeExposed()) force = true;
  // A picture replaced under the same name changes what shows though no widget changed.
  const engine::PictureLibrary* library = e.system<engine::PictureLibrary>();
  if (pictures_.sync(library)) force = true;
  // The note coming or going changes the screen though no widget did.
  const std::optional<std::string> note = desktopNote(desktopNoteClock());
  // Compares the whole text, so one note replacing another also forces a redraw.
  if (note != shownNote_) force = true;
  shownNote_ = note;
  // needed() stands before the force test so that the gate is called on forced frames as well; the
  // other way round, && would skip it.
  if (!gate_.needed(e, items, ui ? ui->gui().items() : noGui, window_.width(), window_.height()) &&
      !force) {
    if (previous && previous != &e) previous->makeCurrent();
    return false;
  }
  scene_.draw(e, window_.width(), window_.height(), dt, &combat_);
  imgui_.beginFrame(window_.width(), window_.height());
  // Two ImGui lists set the layers. The background list takes the fight, the widgets and the
  // health loss in that order; the foreground list, drawn last, takes the immediate GUI and the
  // note.
  ImDrawList& background = *ImGui::GetBackgroundDrawList();
  drawCombatHud(combat_, background, w, h);
  ui_.draw(items, background, [this, library](const std::string& name) {
    return pictures_.textureFor(library, name);
  });
  // The bar is found by its object among this frame's items, so the lost part follows the rect it
  // was just drawn with. A bar missing from the list gets none.
  if (snap.healthBar.valid())
    for (const engine::UiDrawItem& item : items)
      if (item.object == snap.healthBar) drawHealthLoss(combat_, background, item.rect);
  // The immediate GUI lies over every widget, so a modal layer (a full-screen advert) hides it.
  if (ui && !ui->hasModal())
    ui_.drawGui(ui->gui().items(), *ImGui::GetForegroundDrawList(),
                [ui](const std::string& caption) { return ui->isGuiHeld(caption); });
  // Added after the GUI in the same list, so it lies on top, and outside the modal test, so a
  // modal layer does not hide it.
  if (note) drawDesktopNote(*note, *ImGui::GetForegroundDrawList(), w, h);
  if (previous && previous != &e) previous->makeCurrent();
  // Kept until the next drawn frame, so drawCalls() still describes the last real drawing after
  // skipped ones.
  uiDrawCalls_ = imgui_.endFrame();
  return true;
}

void GameView::swap() {
  window_.swap();
}

void GameView::finish() {
  glFinish();
}

}  // namespace render
