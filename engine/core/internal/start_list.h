// The components waiting for their start hook, in the order they were added. One that cannot
// start yet (not awake, disabled, inactive) keeps its place for a later call. Engine-internal.
#pragma once

#include <vector>

#include "engine/core/handle.h"

namespace engine {

class ObjectTable;

class StartList {
 public:
  void add(HandleId component) { pending_.push_back(component); }
  bool empty() const { return pending_.empty(); }
  // Starts every listed component that can start now. Components added by start hooks join
  // behind the ones kept and wait for the next call.
  void run(const ObjectTable& table);

 private:
  std::vector<HandleId> pending_;
};

}  // namespace engine
