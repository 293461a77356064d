#include "engine/core/internal/hook_lists.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

void HookLists::add(Component& c) {
  auto place = [&c](std::vector<Component*>& list) {
    if (list.empty() || list.back()->startOrder_ < c.startOrder_) {
      list.push_back(&c);
      return;
    }
    auto at =
        std::upper_bound(list.begin(), list.end(), c.startOrder_,
                         [](uint64_t order, const Component* x) { return order < x->startOrder_; });
    list.insert(at, &c);
  };
  if (c.hooks_ & kHookUpdate) place(updaters_);
  if (c.hooks_ & kHookFixedUpdate) place(fixedUpdaters_);
  if (c.hooks_ & kHookLateUpdate) place(lateUpdaters_);
  if (c.hooks_ & kHookGui) place(guiUsers_);
}

void HookLists::compact() {
  if (!dirty_) return;
  auto dead = [](Component* c) { return c == nullptr || c->dead_; };
  std::erase_if(updaters_, dead);
  std::erase_if(fixedUpdaters_, dead);
  std::erase_if(lateUpdaters_, dead);
  std::erase_if(guiUsers_, dead);
  dirty_ = false;
}

// Hooks may add components (the vector may grow and move): index, and stop at the old size.
template <class Hook>
void HookLists::runEach(const std::vector<Component*>& list, Hook hook) {
  // The components lie all over the heap: asking for a few ahead hides the misses in big scenes.
  constexpr size_t kAhead = 4;
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]);
    Component* c = list[i];
    if (c->runnable_) hook(*c);
  }
}

void HookLists::runFixedUpdate() const {
  runEach(fixedUpdaters_, [](Component& c) { c.fixedUpdate(); });
}
void HookLists::runUpdate() const {
  runEach(updaters_, [](Component& c) { c.update(); });
}
void HookLists::runLateUpdate() const {
  runEach(lateUpdaters_, [](Component& c) { c.lateUpdate(); });
}
void HookLists::runGui() const {
  runEach(guiUsers_, [](Component& c) { c.onGUI(); });
}

}  // namespace engine
