// What a scene's prepare step hands to its build and to the systems. The engine carries it as
// std::shared_ptr<void>, which has lost its type; a payload made with makeScenePayload carries a
// deleter of our own type, which std::get_deleter can check without touching the object. So a
// system can find its part of any scene's payload, and a payload made any other way (or none)
// reads as "nothing for you", never as a misread object.
//
//   struct LevelPayload : engine::NavScenePayload { std::vector<Spawn> spawns; };
//   def.prepare = [](const SceneProgress& p) {
//     auto payload = std::make_unique<LevelPayload>();
//     payload->mesh = engine::bakeSceneNavMesh(levelGeometry(), {}, p);
//     return engine::makeScenePayload(std::move(payload));
//   };
//   def.build = [](const std::shared_ptr<void>& prepared) {
//     if (auto* level = engine::scenePayloadAs<LevelPayload>(prepared)) ...
//   };
#pragma once

#include <memory>
#include <type_traits>

namespace engine {

class NavMesh;
struct NavScenePayload;

// Base of every scene payload; each system's part is reached through a virtual accessor.
class ScenePayload {
 public:
  ScenePayload() = default;
  virtual ~ScenePayload() = default;
  ScenePayload(const ScenePayload&) = delete;
  ScenePayload& operator=(const ScenePayload&) = delete;

  // The navigation part, or null when the scene has no navmesh of its own.
  virtual const NavScenePayload* nav() const { return nullptr; }
};

// A scene that wants navigation derives its payload from this one (or uses it as it is).
struct NavScenePayload : ScenePayload {
  NavScenePayload() = default;
  explicit NavScenePayload(std::shared_ptr<const NavMesh> m) : mesh(std::move(m)) {}
  const NavScenePayload* nav() const override { return this; }

  std::shared_ptr<const NavMesh> mesh;  // null: the scene has no navmesh
};

struct ScenePayloadDeleter {
  void operator()(void* p) const { delete static_cast<ScenePayload*>(p); }
};

// Wraps a payload for SceneDef::prepare to return. Null in, null out.
inline std::shared_ptr<void> makeScenePayload(std::unique_ptr<ScenePayload> payload) {
  if (!payload) return {};
  // Stored as the ScenePayload base pointer, so scenePayloadOf can cast back exactly.
  return std::shared_ptr<void>(static_cast<void*>(payload.release()), ScenePayloadDeleter{});
}

template <class T, class... Args>
std::shared_ptr<void> makeScenePayload(Args&&... args) {
  static_assert(std::is_base_of_v<ScenePayload, T>, "scene payloads derive from ScenePayload");
  return makeScenePayload(std::unique_ptr<ScenePayload>(new T(std::forward<Args>(args)...)));
}

// The payload, or null when `prepared` is empty or was not made by makeScenePayload.
inline ScenePayload* scenePayloadOf(const std::shared_ptr<void>& prepared) {
  if (!prepared || !std::get_deleter<ScenePayloadDeleter>(prepared)) return nullptr;
  return static_cast<ScenePayload*>(prepared.get());
}

// The payload as T, or null when it is none or of another type. Valid while `prepared` lives.
template <class T>
T* scenePayloadAs(const std::shared_ptr<void>& prepared) {
  return dynamic_cast<T*>(scenePayloadOf(prepared));
}

}  // namespace engine
