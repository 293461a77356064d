/*
 * Decides whether to redraw by hashing what would be shown and comparing it with the hash of the
 * previous call. RedrawGate::needed gets the number from widgetDigest, which feeds the window
 * size, the widgets and then the GUI items through one running Digest. A mesh, skinned mesh,
 * particle emitter or line found in the engine overrides the comparison and asks for a frame.
 */
#include "render/redraw_gate.h"

#include <cstring>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/visual/line_renderer.h"
#include "engine/visual/mesh_renderer.h"
#include "engine/visual/particle_emitter.h"
#include "engine/visual/skinned_mesh_renderer.h"

namespace render {

namespace {

// FNV-1a over the bytes of each value.
struct Digest {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
  void add(float v) { bytes(&v, sizeof v); }
  void add(int v) { bytes(&v, sizeof v); }
  void add(std::string_view s) {
    // The length goes in first so that neighbouring texts cannot run together: "ab", "c" and "a",
    // "bc" would otherwise feed the same bytes.
    add(static_cast<int>(s.size()));
    bytes(s.data(), s.size());
  }
  void add(const engine::Rect& r) { add(r.x), add(r.y), add(r.width), add(r.height); }
};

bool has3dContent(const engine::Engine& e) {
  return e.findObjectOfType<engine::MeshRenderer>() ||
         e.findObjectOfType<engine::SkinnedMeshRenderer>() ||
         e.findObjectOfType<engine::ParticleEmitter>() ||
         e.findObjectOfType<engine::LineRenderer>();
}

}  // namespace

uint64_t widgetDigest(const std::vector<engine::UiDrawItem>& items,
                      const std::vector<engine::GuiItem>& gui, int width, int height) {
  Digest d;
  d.add(width), d.add(height);
  // A field that is not added here can change without causing a redraw.
  for (const engine::UiDrawItem& i : items) {
    d.add(static_cast<int>(i.kind));
    d.add(i.rect);
    d.add(i.color.r), d.add(i.color.g), d.add(i.color.b), d.add(i.color.a);
    d.add(i.text), d.add(i.fontPixels), d.add(static_cast<int>(i.alignment));
    d.add(i.picture), d.add(i.filled ? 1 : 0), d.add(i.fillAmount);
    d.add(static_cast<int>(i.state));
  }
  for (const engine::GuiItem& g : gui) {
    d.add(static_cast<int>(g.kind)), d.add(g.text), d.add(g.rect), d.add(g.pressed ? 1 : 0);
  }
  return d.h;
}

bool RedrawGate::needed(const engine::Engine& e, const std::vector<engine::UiDrawItem>& items,
                        const std::vector<engine::GuiItem>& gui, int width, int height) {
  const uint64_t digest = widgetDigest(items, gui, width, height);
  const bool same = valid_ && digest == shown_ && !has3dContent(e);
  // Stored whatever the answer, so the caller must draw when told to: a second call with the same
  // widgets would answer false.
  valid_ = true;
  shown_ = digest;
  return !same;
}

}  // namespace render
