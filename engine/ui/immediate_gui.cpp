/*
 * Lays out labels and buttons as the calls arrive and answers each button from presses queued
 * earlier. beginPass opens a root group and turns the queued requests into the pending list,
 * place() advances the innermost group's cursor, and endPass publishes the finished items as
 * last_. Pointer lookups and captions() read last_, so they see the previous pass even while a new
 * one is being built. Layout calls outside a pass are logged and ignored.
 */
#include "engine/ui/immediate_gui.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

void ImmediateGui::beginPass() {
  inPass_ = true;
  groups_.clear();
  groups_.push_back(Group{});
  current_.clear();
  // Requests made while this pass runs go into the emptied requests_ and wait for the next one, so
  // a press is not answered in the pass that queued it.
  std::swap(pending_, requests_);
  requests_.clear();
}

void ImmediateGui::endPass() {
  // Only the root group from beginPass should be left here.
  if (groups_.size() != 1) logOnce("gui.unbalanced", "GUI: begin/end groups do not match");
  for (const std::string& caption : pending_)
    log("GUI button '" + caption + "' was not drawn; press dropped");
  pending_.clear();
  groups_.clear();
  // Swapped, not moved: both lists keep their storage, so a pass allocates nothing.
  std::swap(last_, current_);
  current_.clear();
  inPass_ = false;
}

bool ImmediateGui::usable(const char* what) {
  if (inPass_) return true;
  logOnce(std::string("gui.outside.") + what,
          std::string("GUI ") + what + " called outside onGUI; ignored");
  return false;
}

Rect ImmediateGui::place(Vec2 size) {
  Group& g = groups_.back();
  // The gap goes before an item, so a group's size has no trailing gap. Two items 30 high in a
  // vertical group at 0 with spacing 4 get y 0 and 34, and the group's height becomes 64.
  if (!g.empty) {
    if (g.horizontal)
      g.cursor.x += spacing;
    else
      g.cursor.y += spacing;
  }
  Rect r{g.cursor.x, g.cursor.y, size.x, size.y};
  if (g.horizontal) {
    g.cursor.x += size.x;
    g.size.x = g.cursor.x - g.origin.x;
    g.size.y = std::max(g.size.y, size.y);
  } else {
    g.cursor.y += size.y;
    g.size.y = g.cursor.y - g.origin.y;
    g.size.x = std::max(g.size.x, size.x);
  }
  g.empty = false;
  return r;
}

void ImmediateGui::beginGroup(bool horizontal, bool area, Vec2 at) {
  Group& parent = groups_.back();
  Vec2 origin = at;
  // Works out the gap that place() will add when the group ends, without moving the parent's
  // cursor, so the children lie exactly in the room that endGroup reserves later.
  if (!area) {
    origin = parent.cursor;
    if (!parent.empty) {
      if (parent.horizontal)
        origin.x += spacing;
      else
        origin.y += spacing;
    }
  }
  Group g;
  g.horizontal = horizontal;
  g.area = area;
  g.origin = g.cursor = origin;
  groups_.push_back(g);
}

void ImmediateGui::endGroup(bool horizontal, bool area, const char* what) {
  // The root group cannot be popped, and an end that does not match the innermost group leaves the
  // stack as it was.
  if (groups_.size() < 2 || groups_.back().horizontal != horizontal ||
      groups_.back().area != area) {
    logOnce(std::string("gui.end.") + what, std::string("GUI ") + what + " without its begin");
    return;
  }
  // Copied before the pop, because place() must then find the parent as the innermost group.
  Group done = groups_.back();
  groups_.pop_back();
  if (!area) place(done.size);
}

void ImmediateGui::beginVertical() {
  if (usable("beginVertical")) beginGroup(false, false, {});
}
void ImmediateGui::endVertical() {
  if (usable("endVertical")) endGroup(false, false, "endVertical");
}
void ImmediateGui::beginHorizontal() {
  if (usable("beginHorizontal")) beginGroup(true, false, {});
}
void ImmediateGui::endHorizontal() {
  if (usable("endHorizontal")) endGroup(true, false, "endHorizontal");
}
void ImmediateGui::beginArea(Rect area) {
  if (usable("beginArea")) beginGroup(false, true, {area.x, area.y});
}
void ImmediateGui::endArea() {
  if (usable("endArea")) endGroup(false, true, "endArea");
}

void ImmediateGui::space(float pixels) {
  if (!usable("space")) return;
  // Moves only the cursor; the size catches up when the next item is placed, so space after the
  // last item adds nothing to the group.
  Group& g = groups_.back();
  (g.horizontal ? g.cursor.x : g.cursor.y) += pixels;
}

void ImmediateGui::label(std::string_view text) {
  if (!usable("label")) return;
  Rect r = place({static_cast<float>(text.size()) * charWidth, lineHeight});
  current_.push_back({GuiItem::Kind::Label, std::string(text), r, false});
}

bool ImmediateGui::button(std::string_view caption) {
  if (!usable("button")) return false;
  Rect r = place({static_cast<float>(caption.size()) * charWidth + 2.f * padding, lineHeight});
  // One entry is used up per match: a caption requested twice presses the first two buttons that
  // carry it.
  auto it = std::find(pending_.begin(), pending_.end(), caption);
  const bool pressed = it != pending_.end();
  if (pressed) {
    pending_.erase(it);
    if (Engine* e = Engine::currentOrNull())
      e->trace().emit("gui_button", {TraceField("caption", caption)});
  }
  current_.push_back({GuiItem::Kind::Button, std::string(caption), r, pressed});
  return pressed;
}

bool ImmediateGui::pressNext(std::string caption) {
  const auto names = captions();
  const bool seen = std::find(names.begin(), names.end(), caption) != names.end();
  // Queued even when the caption was not seen, since the button may first appear in the coming
  // pass.
  requests_.push_back(std::move(caption));
  return seen;
}

std::string ImmediateGui::buttonAt(Vec2 p) const {
  for (auto it = last_.rbegin(); it != last_.rend(); ++it)
    if (it->kind == GuiItem::Kind::Button && it->rect.contains(p)) return it->text;
  return "";
}

bool ImmediateGui::pressAt(Vec2 p) {
  std::string caption = buttonAt(p);
  if (caption.empty()) return false;
  requests_.push_back(std::move(caption));
  return true;
}

std::vector<std::string> ImmediateGui::captions() const {
  std::vector<std::string> out;
  for (const GuiItem& i : last_)
    if (i.kind == GuiItem::Kind::Button) out.push_back(i.text);
  return out;
}

}  // namespace engine
