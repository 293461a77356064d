/*
 * Adds the moving decoration of a level and the weather that goes with the player. Level scenery
 * hangs under the level object: a radar and a fan on the first two buildings and a wind pump near
 * the start, each assembled from simple shapes with a component that turns the moving part.
 * Weather is a separate object with four particle effects handed to a WeatherChanger. The effects
 * are built switched off, and the dust is switched on again, so it is the one showing at first.
 */
#include "game/scenes/scenery_builder.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/visual/mesh_renderer.h"
#include "engine/visual/particle_emitter.h"
#include "game/enemies/fix.h"
#include "game/enemies/rotate.h"
#include "game/enemies/rotate1.h"
#include "game/enemies/simple_rotation.h"
#include "game/enemies/weather_changer.h"
#include "game/figures/shape_builder.h"

namespace game {

namespace {

using engine::GameObject;
using engine::MeshShape;
using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kSteel{0.45f, 0.47f, 0.5f, 1.f};
constexpr Vec4 kDark{0.18f, 0.18f, 0.2f, 1.f};
constexpr Vec4 kWood{0.5f, 0.36f, 0.22f, 1.f};

GameObject piece(const std::string& name, GameObject parent, MeshShape shape, Vec3 size, Vec4 color,
                 Vec3 at = Vec3(0.f), Vec3 euler = Vec3(0.f)) {
  return shapeObject(name, parent, shape, size, color, at, euler);
}

// A mast with a tilted dish that Rotate sweeps about the world vertical, keeping its tilt.
void radar(GameObject parent, Vec3 at) {
  // The piece is placed by its centre, so half its height of 3 is added to stand its foot on the
  // given point.
  GameObject mast = piece("Radar", parent, MeshShape::Cylinder, {0.25f, 3.f, 0.25f}, kSteel,
                          at + Vec3(0.f, 1.5f, 0.f));
  // An untilted holder on the mast. The dish is tilted inside it, and the feed is a child of the
  // dish, so it sweeps along.
  GameObject head = engine::createObject("Head", mast);
  head.setLocalPosition({0.f, 1.6f, 0.f});
  GameObject dish = piece("Dish", head, MeshShape::Cylinder, {2.4f, 0.12f, 2.4f}, kSteel, Vec3(0.f),
                          {-70.f, 0.f, 0.f});
  piece("Feed", dish, MeshShape::Cylinder, {0.08f, 0.9f, 0.08f}, kDark, {0.f, 0.45f, 0.f});
  dish.addComponent<Rotate>();
}

// A roof fan turning about its own vertical axis, with a red beacon riding on it.
void roofFan(GameObject parent, Vec3 at) {
  piece("FanHousing", parent, MeshShape::Cylinder, {1.6f, 0.5f, 1.6f}, kDark,
        at + Vec3(0.f, 0.25f, 0.f));
  GameObject rotor = engine::createObject("Fan", parent);
  rotor.setLocalPosition(at + Vec3(0.f, 0.55f, 0.f));
  // The blades are full-length bars crossing at the hub, so three of them at 0, 60 and 120 degrees
  // look like six arms. The 12 degrees give them pitch.
  for (int i = 0; i < 3; ++i)
    piece("Blade" + std::to_string(i), rotor, MeshShape::Box, {0.22f, 0.04f, 1.4f}, kSteel,
          Vec3(0.f), {0.f, 60.f * static_cast<float>(i), 12.f});
  // A child of the rotor and 0.6 off its axis, so it circles with the blades, while the housing
  // belongs to the parent and stays still.
  piece("Beacon", rotor, MeshShape::Sphere, Vec3(0.25f), {0.9f, 0.1f, 0.05f, 1.f},
        {0.6f, 0.1f, 0.f});
  rotor.addComponent<SimpleRotation>()->speed = 240.f;
}

// A wooden tower with a wind wheel facing the player's start, turning about its own z.
void windPump(GameObject parent, Vec3 at) {
  for (int leg = 0; leg < 4; ++leg) {
    // Bit 0 of the index picks the side in x and bit 1 the side in z, which gives the four
    // corners: leg 1 is at +x, -z and leg 2 at -x, +z. The legs lean inward by 0.9 * 6 = 5.4
    // degrees, so they stand about 0.96 from the middle at the foot and 0.30 at the top in each
    // direction.
    const float x = (leg & 1) ? 0.9f : -0.9f, z = (leg & 2) ? 0.9f : -0.9f;
    piece("Leg" + std::to_string(leg), parent, MeshShape::Box, {0.15f, 7.f, 0.15f}, kWood,
          at + Vec3(x * 0.7f, 3.5f, z * 0.7f), {-z * 6.f, 0.f, x * 6.f});
  }
  GameObject wheel = engine::createObject("WindWheel", parent);
  wheel.setLocalPosition(at + Vec3(0.f, 7.3f, -0.9f));
  // Turned 90 degrees about x so that the cylinder's axis lies along z, the axis the wheel turns
  // about.
  piece("Hub", wheel, MeshShape::Cylinder, {0.4f, 0.3f, 0.4f}, kDark, Vec3(0.f), {90.f, 0.f, 0.f});
  // Eight vanes at 45 degrees close the circle. Their objects all sit on the axis, and the mesh is
  // moved out by 0.95 instead, so each rotation swings its vane around the hub; a length of 1.5
  // then reaches from 0.2 to 1.7.
  for (int i = 0; i < 8; ++i)
    piece("Vane" + std::to_string(i), wheel, MeshShape::Box, {0.35f, 1.5f, 0.04f}, kSteel,
          Vec3(0.f), {0.f, 0.f, 45.f * static_cast<float>(i)})
        .requireComponent<engine::MeshRenderer>()
        .center = {0.f, 0.95f, 0.f};
  wheel.addComponent<Rotate1>()->speed = 90.f;
  // Attached to the tower rather than the wheel, so it does not spin.
  piece("Tail", parent, MeshShape::Box, {0.05f, 0.9f, 1.6f}, kSteel, at + Vec3(0.f, 7.3f, 0.6f));
}

// A particle effect with its looping sound, hidden until a button shows it.
GameObject effect(const std::string& name, GameObject parent, engine::ParticleKind kind, float rate,
                  Vec3 area, Vec3 at, Vec4 color, float lifetime, const char* sound) {
  GameObject o = engine::createObject(name, parent);
  o.setLocalPosition(at);
  auto* p = o.addComponent<engine::ParticleEmitter>();
  p->kind = kind;
  p->rate = rate;
  p->area = area;
  p->color = color;
  p->lifetime = lifetime;
  // A null name makes a silent effect with no audio source.
  if (sound) {
    auto* s = o.addComponent<engine::AudioSource>();
    s->clip = sound;
    s->loop = true;
    // The object is left inactive below, so the loop is heard once the effect is shown.
    s->playOnAwake = true;
  }
  o.setActive(false);
  return o;
}

}  // namespace

void buildLevelScenery(GameObject levelObj, const LayoutDef& layout) {
  GameObject scenery = engine::createObject("Scenery", levelObj);
  // A prop's position is the centre of its box, so half the height leads to the roof: a building 6
  // high centred at y = 3 gives 6.
  const auto roof = [](const PropDef& b) {
    return Vec3(b.position.x, b.position.y + b.size.y * 0.5f, b.position.z);
  };
  // A layout with one building gets the radar but no fan, and one with none gets just the wind
  // pump.
  if (!layout.buildings.empty()) radar(scenery, roof(layout.buildings[0]));
  if (layout.buildings.size() > 1) roofFan(scenery, roof(layout.buildings[1]));
  // Off to one side of the start, where the layouts leave open ground.
  windPump(scenery, layout.startPosition + Vec3(-9.f, 0.f, 16.f));
}

void buildWeather(GameObject player) {
  GameObject weather = engine::createObject("Weather");
  auto* pin = weather.addComponent<fix>();
  pin->gameobj1 = weather;
  pin->gameobj2 = player;
  auto* changer = weather.addComponent<WeatherChanger>();
  changer->effect1 = effect("Rain", weather, engine::ParticleKind::Rain, 1400.f, {30.f, 0.f, 30.f},
                            {0.f, 11.f, 0.f}, {0.7f, 0.75f, 0.85f, 0.7f}, 1.f, "rain");
  changer->effect2 = effect("Snow", weather, engine::ParticleKind::Snow, 260.f, {30.f, 0.f, 30.f},
                            {0.f, 8.f, 0.f}, {1.f, 1.f, 1.f, 0.9f}, 7.f, "snow_wind");
  // The haze below is a child of this effect and is itself active, so it appears and disappears
  // with the storm.
  changer->effect3 =
      effect("SandStorm", weather, engine::ParticleKind::Sand, 1300.f, {36.f, 5.f, 36.f},
             {-6.f, 2.5f, 0.f}, {0.8f, 0.66f, 0.42f, 0.8f}, 2.2f, "wind");
  // Grains alone read as specks; drifting clouds of dust make it a storm.
  effect("Haze", changer->effect3, engine::ParticleKind::Smoke, 380.f, {22.f, 3.f, 22.f},
         {0.f, -1.f, 0.f}, {0.78f, 0.64f, 0.42f, 0.2f}, 5.f, nullptr)
      .setActive(true);
  // Below the eye, so it is seen against the ground and never against the sky.
  GameObject dust = effect("Dust", weather, engine::ParticleKind::Dust, 12.f, {24.f, 1.2f, 24.f},
                           {0.f, 0.7f, 0.f}, {0.85f, 0.78f, 0.6f, 0.35f}, 6.f, nullptr);
  // Undoes the switched-off state that effect leaves behind.
  dust.setActive(true);
  changer->effect4 = dust;
}

}  // namespace game
