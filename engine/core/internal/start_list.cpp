/*
 * Calls start once on components that are awake, enabled and active, by order of addition. Those
 * not ready are marked parked and dropped from the list; wake puts them into woken_, from where
 * mergeWoken sorts them back in.
 */
#include "engine/core/internal/start_list.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/internal/hook_lists.h"
#include "engine/core/internal/object_table.h"

namespace engine {

namespace {
bool byOrder(const auto& a, const auto& b) {
  return a.order < b.order;
}
}  // namespace

void StartList::add(Component& c) {
  // Kept for life, so a parked component can return to its old place.
  c.startOrder_ = nextOrder_++;
  c.startParked_ = false;
  pending_.push_back({c.startOrder_, c.id_});
}

void StartList::wake(Component& c) {
  // Only a parked component is off the list, so this test prevents a second entry.
  if (!c.startParked_ || c.started_) return;
  c.startParked_ = false;
  woken_.push_back({c.startOrder_, c.id_});
}

void StartList::mergeWoken(std::vector<Entry>& list, size_t from, uint64_t after) {
  // With after at 5 and woken orders 3 and 8, 8 is merged into the rest of the list and 3 stays
  // for the next run.
  auto later = std::partition(woken_.begin(), woken_.end(),
                              [after](const Entry& e) { return e.order <= after; });
  if (later == woken_.end()) return;
  std::vector<Entry> ahead(later, woken_.end());
  woken_.erase(later, woken_.end());
  std::sort(ahead.begin(), ahead.end(), byOrder<Entry, Entry>);
  std::vector<Entry> merged;
  merged.reserve(list.size() - from + ahead.size());
  std::merge(list.begin() + static_cast<std::ptrdiff_t>(from), list.end(), ahead.begin(),
             ahead.end(), std::back_inserter(merged), byOrder<Entry, Entry>);
  list.resize(from);
  list.insert(list.end(), merged.begin(), merged.end());
}

void StartList::run(const ObjectTable& table, HookLists& hooks) {
  if (empty()) return;
  std::vector<Entry> list;
  // Components added by start hooks go into the emptied pending_ and wait for the next call.
  list.swap(pending_);
  // Orders begin at 1, so an after of 0 takes all woken entries.
  mergeWoken(list, 0, 0);
  uint64_t at = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    at = list[i].order;
    Component* c = table.resolveComponent(list[i].id);
    if (c && !c->started_) {
      if (!c->awoken_ || !c->enabled_ || !c->ownerData_->activeInHierarchy || c->ownerData_->dead) {
        c->startParked_ = true;
      } else {
        c->started_ = true;
        hooks.add(*c);
        c->start();
        c->refreshRunnable();
      }
    }
    if (!woken_.empty()) mergeWoken(list, i + 1, at);
  }
  // Woken entries left behind were passed over in this call; they are older than any component
  // added meanwhile and go in front of those.
  mergeWoken(pending_, 0, 0);
}

}  // namespace engine
