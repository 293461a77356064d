/*
 * Gathers layout problems into one vector of text lines, filled by three passes in a fixed order:
 * texts, immediate-GUI captions, then covered widgets. The text pass measures what the draw list
 * holds, while the covered pass walks the scene objects and hit-tests sample points on their
 * rects. The UiSystem supplies the GUI; without one the caption pass is skipped and the covered
 * pass tests widgets alone.
 */
#include "engine/ui/layout_check.h"

#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/font.h"
#include "engine/ui/internal/hit_test.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

std::string size(float w, float h) {
  return formatShortest(w) + " x " + formatShortest(h);
}

void checkTexts(const Engine& engine, std::vector<std::string>& out) {
  for (const UiDrawItem& item : buildDrawList(engine)) {
    if (item.kind != UiDrawItem::Kind::Text || item.color.a <= 0.01f) continue;
    if (!item.block.overflows(item.rect)) continue;
    out.push_back(item.object.path() + ": text \"" + item.text + "\" needs " +
                  size(item.block.width, item.block.height) + " px, its rect is " +
                  size(item.rect.width, item.rect.height));
  }
}

void checkGuiCaptions(const ImmediateGui& gui, std::vector<std::string>& out) {
  for (const GuiItem& item : gui.items()) {
    const float w = Font::ui().width(item.text, gui.fontPixels);
    // Half a pixel of slack absorbs fractions: in a rect 80 wide a caption of 80.4 passes and one
    // of 80.6 is reported.
    if (w > item.rect.width + 0.5f)
      out.push_back("GUI \"" + item.text + "\" needs " + formatShortest(w) + " px, has " +
                    formatShortest(item.rect.width));
  }
}

bool isUnder(GameObject o, const std::string& rootPath) {
  for (; o.valid(); o = o.parent())
    if (o.path() == rootPath) return true;
  return false;
}

// A hit is excused when it lies in a listed modal that does not also hold the widget; a widget
// covered by something in its own modal is still reported.
bool insideModal(GameObject hit, GameObject widget, const std::vector<std::string>& modals) {
  for (const std::string& m : modals)
    if (isUnder(hit, m) && !isUnder(widget, m)) return true;
  return false;
}

void checkCovered(const Engine& engine, const ImmediateGui* gui,
                  const std::vector<std::string>& modals, std::vector<std::string>& out) {
  engine.forEachObject(
      [&](GameObject o) {
        for (Selectable* s : o.getComponents<Selectable>()) {
          if (!s->enabled() || !s->isInteractable() || !underEnabledCanvas(o)) continue;
          const Rect r = screenRectOf(o);
          // A 100 x 40 rect at 0, 0 is probed at 50, 20 first, then at 20, 8 and so on. The first
          // covered point ends the probing, so a widget gets one line.
          for (Vec2 at : {Vec2{0.5f, 0.5f}, Vec2{0.2f, 0.2f}, Vec2{0.8f, 0.2f}, Vec2{0.2f, 0.8f},
                          Vec2{0.8f, 0.8f}}) {
            const Vec2 p{r.x + r.width * at.x, r.y + r.height * at.y};
            std::string by;
            // GUI buttons are asked first because they lie over the widgets, and the modal paths
            // do not excuse them.
            if (gui && !gui->buttonAt(p).empty()) {
              by = "the GUI button \"" + gui->buttonAt(p) + "\"";
            } else if (const GameObject hit = raycastAt(engine, p);
                       handlerOf(hit) != s && !insideModal(hit, o, modals)) {
              by = hit.valid() ? hit.path() : "nothing (not a raycast target)";
            }
            if (by.empty()) continue;
            out.push_back(o.path() + ": covered by " + by + " at " + formatShortest(p.x) + ", " +
                          formatShortest(p.y));
            break;
          }
        }
        return true;
      },
      false);
}

}  // namespace

std::vector<std::string> checkLayout(const Engine& engine,
                                     const std::vector<std::string>& modalPaths) {
  std::vector<std::string> out;
  const UiSystem* ui = engine.system<UiSystem>();
  checkTexts(engine, out);
  if (ui) checkGuiCaptions(ui->gui(), out);
  checkCovered(engine, ui ? &ui->gui() : nullptr, modalPaths, out);
  return out;
}

}  // namespace engine
