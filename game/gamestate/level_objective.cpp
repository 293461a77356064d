/*
 * Connects the close button whenever the panel is enabled and displays the strings that
 * GameplayController hands over already formatted.
 */
#include "game/gamestate/level_objective.h"

#include "engine/core/engine.h"

namespace game {

const engine::ClassInfo& LevelObjective::staticClassInfo() {
  static const auto info =
      engine::describeClass<LevelObjective, engine::Component>("LevelObjective", [](auto& c) {
        c.field("_panel", &LevelObjective::_panel);
        c.field("_objectiveTxt", &LevelObjective::_objectiveTxt);
        c.field("_rewardTxt", &LevelObjective::_rewardTxt);
        c.field("CloseBtn", &LevelObjective::CloseBtn);
        c.op("ClosingPanel", &LevelObjective::ClosingPanel);
      });
  return info;
}

void LevelObjective::onEnable() {
  if (!CloseBtn) return;
  // Replacing the run-time listeners keeps one ClosingPanel however often the panel is shown.
  CloseBtn->onClick.removeAllListeners();
  // The listener holds a handle instead of a bare this, so a click arriving after the component is
  // gone finds null and does nothing.
  engine::Ref<LevelObjective> self(this);
  CloseBtn->onClick.addListener([self] {
    if (self) self->ClosingPanel();
  });
}

void LevelObjective::setObjectivePanel(const std::string& obj, const std::string& reward,
                                       int /*levelNo*/) {
  // Each text is optional; a missing one is skipped and the other is still written.
  if (_objectiveTxt) _objectiveTxt->text = obj;
  if (_rewardTxt) _rewardTxt->text = reward;
}

void LevelObjective::ClosingPanel() {
  // Hides the object that carries this component, not _panel.
  gameObject().setActive(false);
}

}  // namespace game
