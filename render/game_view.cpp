#include "render/game_view.h"

#include <imgui.h>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"
#include "render/window.h"

namespace render {

GameView::GameView(Window& window) : window_(window), imgui_(window) {}

bool GameView::pumpEvents(engine::Engine& e) {
  return window_.pumpEvents(e.system<engine::InputSystem>(),
                            [this](const SDL_Event& ev) { imgui_.processEvent(ev); });
}

bool GameView::drawFrame(engine::Engine& e, float dt, bool force) {
  engine::Engine* previous = engine::Engine::currentOrNull();
  e.makeCurrent();
  const std::vector<engine::UiDrawItem> items = engine::buildDrawList(e);
  auto* ui = e.system<engine::UiSystem>();
  static const std::vector<engine::GuiItem> noGui;
  if (window_.takeExposed()) force = true;
  if (!gate_.needed(e, items, ui ? ui->gui().items() : noGui, window_.width(), window_.height()) &&
      !force) {
    if (previous && previous != &e) previous->makeCurrent();
    return false;
  }
  scene_.draw(e, window_.width(), window_.height(), dt);
  imgui_.beginFrame();
  ui_.draw(items, *ImGui::GetBackgroundDrawList());
  if (ui)
    ui_.drawGui(ui->gui().items(), *ImGui::GetForegroundDrawList(),
                [ui](const std::string& caption) { return ui->isGuiHeld(caption); });
  if (previous && previous != &e) previous->makeCurrent();
  imgui_.endFrame();
  return true;
}

void GameView::swap() {
  window_.swap();
}

}  // namespace render
