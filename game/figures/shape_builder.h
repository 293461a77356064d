// Scene pieces made of one shape: an object with a MeshRenderer, placed in its parent.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/visual/mesh_renderer.h"

namespace game {

engine::GameObject shapeObject(const std::string& name, engine::GameObject parent,
                               engine::MeshShape shape, engine::Vec3 size, engine::Vec4 color,
                               engine::Vec3 localPosition = engine::Vec3(0.f),
                               engine::Vec3 localEuler = engine::Vec3(0.f));

}  // namespace game
