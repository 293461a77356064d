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

void GameView::drawFrame(engine::Engine& e, float dt) {
  scene_.draw(e, window_.width(), window_.height(), dt);
  imgui_.beginFrame();
  engine::Engine* previous = engine::Engine::currentOrNull();
  e.makeCurrent();
  ui_.draw(engine::buildDrawList(e), *ImGui::GetBackgroundDrawList());
  if (auto* ui = e.system<engine::UiSystem>())
    ui_.drawGui(ui->gui().items(), *ImGui::GetForegroundDrawList(),
                [ui](const std::string& caption) { return ui->isGuiHeld(caption); });
  if (previous && previous != &e) previous->makeCurrent();
  imgui_.endFrame();
}

void GameView::swap() {
  window_.swap();
}

}  // namespace render
