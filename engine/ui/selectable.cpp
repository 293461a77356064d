/*
 * Decides whether a widget reacts to input; isInteractable() only asks whether the reason text is
 * empty, so the two cannot disagree.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"

namespace engine {

const ClassInfo& Selectable::staticClassInfo() {
  static const auto info = describeClass<Selectable, Component>("Selectable", [](auto& c) {
    c.field("interactable", &Selectable::interactable);
    c.getter("isInteractable", [](const Selectable& self) { return self.isInteractable(); });
    c.op("SetInteractable", &Selectable::SetInteractable);
  });
  return info;
}

bool Selectable::isInteractable() const {
  return notInteractableReason().empty();
}

std::string Selectable::notInteractableReason() const {
  // The first failing test gives the text: the widget's own state comes before that of its canvas
  // groups.
  if (!isActiveAndEnabled()) return "not active";
  if (!interactable) return "not interactable";
  GroupState g = groupStateOf(gameObject());
  if (!g.interactable)
    return "not interactable (CanvasGroup on " + g.notInteractableBy.path() + ")";
  return "";
}

}  // namespace engine
