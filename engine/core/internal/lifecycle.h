// The life of objects and components: creation, awake and enable, activation down the
// hierarchy, re-parenting, and the two-stage destroy (marked dead at once, freed children first
// at the flush point). Engine-internal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

struct EngineCore;
class ObjectData;

class Lifecycle {
 public:
  // The core this belongs to; it owns the lifecycle and outlives it.
  explicit Lifecycle(EngineCore& core) : core_(core) {}

  GameObject createObject(std::string name, GameObject parent);
  void registerComponent(ObjectData& d, std::unique_ptr<Component> c, uint32_t hooks);
  void setActive(ObjectData& d, bool active);
  void setComponentEnabled(Component& c, bool enabled);
  void setParent(ObjectData& d, HandleId parent, bool keepWorld);
  void dontDestroyOnLoad(GameObject object);

  void markDead(ObjectData& d);
  void destroyComponent(Component& c);
  // Runs destroy hooks and frees what was marked dead; hooks may destroy more.
  void flushDestroys();
  // Marks every object dead and flushes (engine shutdown).
  void destroyAll();

  // Awake and enable of new components wait while a build batch is open.
  void openBatch() { ++batchDepth_; }
  void closeBatch();

 private:
  void wakeComponent(Component& c);
  void propagateActive(ObjectData& d, bool parentActive);
  void markComponentDead(Component& c);
  void collectPostOrder(ObjectData& d, std::vector<ObjectData*>& out);

  EngineCore& core_;
  std::vector<HandleId> deadObjects_;
  std::vector<Component*> deadComponents_;  // destroyed alone, object alive
  std::vector<HandleId> pendingWake_;
  int batchDepth_ = 0;
};

// Holds a build batch open for its scope.
class BatchScope {
 public:
  explicit BatchScope(Lifecycle& l) : l_(l) { l_.openBatch(); }
  ~BatchScope() { l_.closeBatch(); }
  BatchScope(const BatchScope&) = delete;
  BatchScope& operator=(const BatchScope&) = delete;

 private:
  Lifecycle& l_;
};

}  // namespace engine
