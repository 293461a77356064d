#include "engine/core/internal/start_list.h"

#include "engine/core/component.h"
#include "engine/core/internal/object_table.h"

namespace engine {

void StartList::run(const ObjectTable& table) {
  if (pending_.empty()) return;
  std::vector<HandleId> list;
  list.swap(pending_);
  std::vector<HandleId> keep;
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = table.resolveComponent(list[i]);
    if (!c || c->started_) continue;
    if (!c->awoken_ || !c->enabled_ || !c->ownerData_->activeInHierarchy || c->ownerData_->dead) {
      keep.push_back(list[i]);
      continue;
    }
    c->started_ = true;
    c->start();
    c->refreshRunnable();
  }
  keep.insert(keep.end(), pending_.begin(), pending_.end());
  pending_.swap(keep);
}

}  // namespace engine
