/*
 * Builds each shape as a plain triangle list, appending to one vector through addTriangle and
 * addQuad. No index buffer is used: corners are repeated, so that each face can give a shared
 * point its own normal. Round shapes step around y in equal angles, and buildRoundedBody serves
 * both sphere and capsule, which differ only in the gap between their halves.
 */
#include "render/shape_mesh.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

using engine::Vec3;
constexpr float kPi = 3.14159265358979f;

void addTriangle(std::vector<MeshVertex>& out, MeshVertex a, MeshVertex b, MeshVertex c) {
  out.push_back(a);
  out.push_back(b);
  out.push_back(c);
}

// The corners must go round the edge in order, since the quad is split along the diagonal from a
// to c.
void addQuad(std::vector<MeshVertex>& out, MeshVertex a, MeshVertex b, MeshVertex c, MeshVertex d) {
  addTriangle(out, a, b, c);
  addTriangle(out, a, c, d);
}

void buildBox(std::vector<MeshVertex>& out) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.f, 1.f}) {
      Vec3 n(0.f);
      n[axis] = sign;
      Vec3 u(0.f), v(0.f);
      // u and v are half edges along the two other axes: for axis 1 (y), u runs along z and v
      // along x.
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      Vec3 c = n * 0.5f;
      addQuad(out, {c - u - v, n}, {c + u - v, n}, {c + u + v, n}, {c - u + v, n});
    }
  }
}

Vec3 ringPoint(float angle, float radius, float y) {
  return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// A sphere of radius r split at the equator, the halves pushed apart by `halfGap` along y
// (0 gives a sphere, more a capsule whose side is the stretched equator band).
void buildRoundedBody(std::vector<MeshVertex>& out, float r, float halfGap, int segments) {
  // 24 segments give 12 rings of 15 degrees, so the equator falls on the boundary between rings 5
  // and 6.
  const int rings = segments / 2;  // pole to pole
  for (int ring = 0; ring < rings; ++ring) {
    const float t0 = kPi * static_cast<float>(ring) / rings;
    const float t1 = kPi * static_cast<float>(ring + 1) / rings;
    // Both edges of a ring must get the same offset, or the caps would stretch. With 12 rings,
    // ring 5 is moved up whole (5 < 6 and 6 <= 6) and ring 6 down whole.
    const float off0 = ring < rings / 2 ? halfGap : -halfGap;
    const float off1 = ring + 1 <= rings / 2 ? halfGap : -halfGap;
    for (int seg = 0; seg < segments; ++seg) {
      const float a0 = 2.f * kPi * static_cast<float>(seg) / segments;
      const float a1 = 2.f * kPi * static_cast<float>(seg + 1) / segments;
      auto vert = [&](float theta, float a, float off) {
        // The normal comes from the sphere before the halves are moved apart, so it stays correct
        // on the caps and level on the side.
        Vec3 n = ringPoint(a, std::sin(theta), std::cos(theta));
        return MeshVertex{n * r + Vec3(0.f, off, 0.f), n};
      };
      addQuad(out, vert(t0, a0, off0), vert(t0, a1, off0), vert(t1, a1, off1), vert(t1, a0, off1));
      // Runs in one ring only, the last above the equator; a sphere has no gap to fill.
      if (halfGap > 0.f && ring + 1 == rings / 2) {
        // The straight side between the two caps.
        addQuad(out, vert(t1, a0, halfGap), vert(t1, a1, halfGap), vert(t1, a1, -halfGap),
                vert(t1, a0, -halfGap));
      }
    }
  }
}

void buildCylinder(std::vector<MeshVertex>& out, int segments) {
  const Vec3 up(0.f, 1.f, 0.f);
  for (int seg = 0; seg < segments; ++seg) {
    const float a0 = 2.f * kPi * static_cast<float>(seg) / segments;
    const float a1 = 2.f * kPi * static_cast<float>(seg + 1) / segments;
    // The side takes radial normals, which neighbouring segments share, so it shades smoothly; the
    // discs repeat the rim points with vertical normals for a hard edge.
    const Vec3 n0 = ringPoint(a0, 1.f, 0.f), n1 = ringPoint(a1, 1.f, 0.f);
    addQuad(out, {ringPoint(a0, 0.5f, 0.5f), n0}, {ringPoint(a1, 0.5f, 0.5f), n1},
            {ringPoint(a1, 0.5f, -0.5f), n1}, {ringPoint(a0, 0.5f, -0.5f), n0});
    addTriangle(out, {{0.f, 0.5f, 0.f}, up}, {ringPoint(a1, 0.5f, 0.5f), up},
                {ringPoint(a0, 0.5f, 0.5f), up});
    addTriangle(out, {{0.f, -0.5f, 0.f}, -up}, {ringPoint(a0, 0.5f, -0.5f), -up},
                {ringPoint(a1, 0.5f, -0.5f), -up});
  }
}

}  // namespace

std::vector<MeshVertex> buildShapeMesh(engine::MeshShape shape, int segments) {
  std::vector<MeshVertex> out;
  // Integer division rounds down to a multiple of 4: 30 becomes 28, and 3 becomes 0, which is then
  // raised to 4.
  segments = std::max(4, segments / 4 * 4);  // an even number of rings: a capsule splits at one
  switch (shape) {
    case engine::MeshShape::Box:
      buildBox(out);
      break;
    case engine::MeshShape::Sphere:
      buildRoundedBody(out, 0.5f, 0.f, segments);
      break;
    case engine::MeshShape::Capsule:
      // The caps' centres lie at y = 0.5 and -0.5, and the radius of 0.5 carries the tips to 1 and
      // -1.
      buildRoundedBody(out, 0.5f, 0.5f, segments);
      break;
    case engine::MeshShape::Cylinder:
      buildCylinder(out, segments);
      break;
    case engine::MeshShape::Plane: {
      const Vec3 n(0.f, 1.f, 0.f);
      addQuad(out, {{-0.5f, 0.f, -0.5f}, n}, {{-0.5f, 0.f, 0.5f}, n}, {{0.5f, 0.f, 0.5f}, n},
              {{0.5f, 0.f, -0.5f}, n});
      break;
    }
  }
  return out;
}

}  // namespace render
