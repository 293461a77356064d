/*
 * Static front for the immediate-mode GUI: each call finds the current UiSystem and forwards to
 * the ImmediateGui it holds. Without a system, layout calls and labels do nothing, buttons report
 * no press and captions are empty, so callers need no check of their own.
 */
#include "engine/ui/gui.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Looked up on every call and not cached, so no pointer outlives the system it came from.
ImmediateGui* currentGui() {
  UiSystem* ui = currentSystem<UiSystem>();
  return ui ? &ui->gui() : nullptr;
}

}  // namespace

void Gui::beginVertical() {
  if (auto* g = currentGui()) g->beginVertical();
}
void Gui::endVertical() {
  if (auto* g = currentGui()) g->endVertical();
}
void Gui::beginHorizontal() {
  if (auto* g = currentGui()) g->beginHorizontal();
}
void Gui::endHorizontal() {
  if (auto* g = currentGui()) g->endHorizontal();
}
void Gui::beginArea(Rect area) {
  if (auto* g = currentGui()) g->beginArea(area);
}
void Gui::endArea() {
  if (auto* g = currentGui()) g->endArea();
}
void Gui::space(float pixels) {
  if (auto* g = currentGui()) g->space(pixels);
}
void Gui::label(std::string_view text) {
  if (auto* g = currentGui()) g->label(text);
}
bool Gui::button(std::string_view caption) {
  auto* g = currentGui();
  return g && g->button(caption);
}
bool Gui::pressNext(std::string caption) {
  auto* g = currentGui();
  // False also when there is no UiSystem to take the press.
  return g && g->pressNext(std::move(caption));
}
std::vector<std::string> Gui::captions() {
  auto* g = currentGui();
  return g ? g->captions() : std::vector<std::string>{};
}

}  // namespace engine
