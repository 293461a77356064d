/*
 * Builds the humanoid's animation clips in code. Small functions return stances as BodySpec
 * values, which are copied and adjusted into key poses; fromPoses runs each through solve and
 * stores the resulting joint rotations and root offset as keys. Since keys hold only solved
 * rotations, a stance with reached feet and a gripped rifle can blend into one whose limbs are set
 * by angles. Walk and run are computed from a gait description instead of being posed by hand.
 * Looping clips end on the pose they begin with, so they repeat without a jump.
 */
#include "game/figures/soldier_clips.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "game/figures/body_pose.h"

namespace game {

namespace {

using engine::AnimationClip;
using engine::Vec3;

constexpr float kAnkleHeight = 0.07f;
constexpr float kPi = std::numbers::pi_v<float>;

// Eases 0..1 with zero slope at both ends: 0.25 gives 0.156, 0.5 gives 0.5.
float smooth(float u) {
  return u * u * (3.f - 2.f * u);
}

// Keys are stored in the order given, so callers list them by rising time, from 0 to the clip's
// length.
AnimationClip fromPoses(const char* name, float length, bool looping, engine::KeyEasing easing,
                        const std::vector<std::pair<float, BodySpec>>& keys) {
  AnimationClip clip;
  clip.name = name;
  clip.length = length;
  clip.looping = looping;
  clip.easing = easing;
  // One track per joint is made first, in joint order, so that the loop below can use the joint
  // number as the index into tracks.
  for (int j = 0; j < kSoldierJointCount; ++j)
    clip.tracks.push_back({j, {}});
  for (const auto& [time, want] : keys) {
    const engine::SkeletonPose pose = solve(want);
    for (int j = 0; j < kSoldierJointCount; ++j)
      clip.tracks[static_cast<size_t>(j)].keys.push_back(
          {time, pose.rotations[static_cast<size_t>(j)]});
    clip.rootOffset.push_back({time, pose.rootOffset});
  }
  return clip;
}

// A leg given by where its ankle must be, so the foot keeps its place while the hips move. The
// pole along +z makes the knee bend forwards.
LimbSpec foot(Vec3 ankle, float pitch = 0.f) {
  LimbSpec l;
  l.reach = true;
  l.target = ankle;
  l.pole = {0.f, 0.f, 1.f};
  l.endModel = {pitch, 0.f, 0.f};
  return l;
}

// A limb given by joint angles, for poses where hands or feet have nothing to hold or stand on.
LimbSpec bent(Vec3 upper, Vec3 lower, Vec3 end = Vec3(0.f)) {
  LimbSpec l;
  l.upper = upper;
  l.lower = lower;
  l.end = end;
  return l;
}

// Standing, feet a little apart, the rifle at the low ready.
BodySpec ready() {
  BodySpec b;
  b.root = {0.f, -0.015f, 0.f};
  b.hips = {0.f, 8.f, 0.f};
  b.spine = {3.f, 6.f, 0.f};
  b.chest = {2.f, 8.f, 0.f};
  b.legL = foot({-0.14f, kAnkleHeight, 0.07f});
  b.legR = foot({0.15f, kAnkleHeight, -0.07f});
  b.grip = Vec3(0.17f, 1.04f, 0.3f);
  b.barrel = {28.f, -22.f, 0.f};
  return b;
}

// Aiming along the body's forward axis: the muzzle ends where the soldier's muzzle object is.
BodySpec aim() {
  BodySpec b;
  b.root = {0.f, -0.04f, 0.f};
  b.hips = {0.f, 15.f, 0.f};
  b.spine = {4.f, 12.f, 0.f};
  b.chest = {0.f, 18.f, 0.f};
  b.legL = foot({-0.12f, kAnkleHeight, 0.2f});
  b.legR = foot({0.2f, kAnkleHeight, -0.16f});
  b.grip = Vec3(0.25f, 1.25f, 0.3f);
  b.barrel = {0.f, 0.f, 0.f};
  return b;
}

// gaitClip callers fill this by position, so the order of the fields matters.
struct Gait {
  float speed, cycle, duty;  // m/s, seconds, share of the cycle a foot is planted
  float lift;                // how high a swinging ankle rises
  float baseDrop;            // the hips never ride higher than this below rest
  float lean;                // forward tilt of the trunk, degrees
  Vec3 grip, barrel;         // how the rifle is carried
};

// One leg at `phase` (0..1, planted at 0): its ankle in model space and the foot's pitch.
Vec3 gaitAnkle(const Gait& g, float side, float phase, float& pitch) {
  const float stride = g.speed * g.cycle;
  // Half the ground covered while planted. For the walk, 1.5 m/s * 0.9 s = 1.35 m of stride, times
  // 0.58 and 0.5, gives 0.39: the foot lands 0.39 ahead of the hips and leaves 0.39 behind.
  const float reach = stride * g.duty * 0.5f;
  Vec3 a{side * 0.11f, kAnkleHeight, 0.f};
  if (phase < g.duty) {
    const float u = phase / g.duty;
    a.z = reach - 2.f * reach * u;  // planted: slides back exactly as fast as the body moves on
    pitch = u > 0.7f ? 25.f * (u - 0.7f) / 0.3f : 0.f;  // heel comes up before toe-off
    // The ankle rises with the heel as the foot rolls onto its toes; at 25 degrees this adds about
    // 0.04.
    a.y += pitch > 0.f ? 0.2f * std::sin(pitch * kPi / 180.f) * 0.5f : 0.f;
  } else {
    const float u = (phase - g.duty) / (1.f - g.duty);
    // The swing returns the foot from -reach to +reach, so at phase 1 it is where phase 0 plants
    // it and the cycle closes.
    a.z = -reach + 2.f * reach * smooth(u);
    a.y += g.lift * std::sin(kPi * u);
    // Starts at the 25 degrees the planted part ended on and falls to 0 for landing. The sine term
    // lifts the toes a little late in the swing, to about -1 degree at u = 0.75.
    pitch = 25.f * (1.f - u) - 10.f * std::sin(kPi * u);
  }
  return a;
}

// Samples one cycle at 25 evenly spaced keys, placing both feet first and then deriving the hip
// height from them.
AnimationClip gaitClip(const char* name, const Gait& g) {
  constexpr int kKeys = 24;
  // Just short of straight, so a planted leg never locks.
  constexpr float kLegReach = (0.42f + 0.41f) * 0.985f;
  std::vector<std::pair<float, BodySpec>> keys;
  for (int k = 0; k <= kKeys; ++k) {
    const float p = static_cast<float>(k) / kKeys;
    float pitchL = 0.f, pitchR = 0.f;
    const Vec3 ankleL = gaitAnkle(g, -1.f, p, pitchL);
    // The right leg runs half a cycle behind. fmod wraps the phase: p = 0.75 gives 1.25, which
    // becomes 0.25.
    const Vec3 ankleR = gaitAnkle(g, 1.f, std::fmod(p + 0.5f, 1.f), pitchR);
    // The hips ride as high as the lower of the two legs allows.
    float hip = 10.f;
    // By Pythagoras, a leg of fixed length allows less hip height the further its ankle is from
    // the hips along z. The max keeps the root real when a foot is beyond the leg's reach.
    for (const Vec3& a : {ankleL, ankleR})
      hip = std::min(hip, a.y + std::sqrt(std::max(kLegReach * kLegReach - a.z * a.z, 0.f)));
    BodySpec b;
    // At the start of the walk the front ankle, 0.39 ahead, allows a hip height of 0.79, so the
    // root drops by 0.11. With both legs allowing more, baseDrop caps it at -0.04.
    b.root = {0.f, std::min(hip + 0.05f - 0.95f, -g.baseDrop), 0.f};
    const float swing = std::sin(2.f * kPi * p);
    // The hips twist by up to 6 degrees, and spine and chest each turn back 3, so the shoulders
    // and the rifle keep facing forwards.
    b.hips = {0.f, 6.f * swing, 0.f};
    b.spine = {g.lean * 0.5f, -3.f * swing, 0.f};
    b.chest = {g.lean * 0.5f, -3.f * swing, 0.f};
    b.legL = foot(ankleL, pitchL);
    b.legR = foot(ankleR, pitchR);
    // The grip does not follow the root by itself, so the root's drop is added to make the rifle
    // bob with the body.
    b.grip = g.grip + Vec3(0.f, b.root.y, 0.f);
    b.barrel = g.barrel;
    keys.emplace_back(p * g.cycle, b);
  }
  // Linear, because the dense keys already trace the curve; easing between them would make the
  // planted feet slide unevenly.
  AnimationClip clip = fromPoses(name, g.cycle, true, engine::KeyEasing::Linear, keys);
  // Metres covered per cycle, 1.35 for the walk and 2.31 for the run.
  clip.stride = g.speed * g.cycle;
  return clip;
}

// A flinch: from the ready stance to `struck` at `peak` seconds and back by `length`.
AnimationClip hitClip(const char* name, float length, float peak, const BodySpec& struck) {
  // A slight sag on the way back, 0.02 below the ready stance. It is keyed at 70% of the length,
  // so peak must come earlier than that.
  BodySpec settle = ready();
  settle.root.y -= 0.02f;
  return fromPoses(name, length, false, engine::KeyEasing::Smooth,
                   {{0.f, ready()}, {peak, struck}, {length * 0.7f, settle}, {length, ready()}});
}

// On the back, with the hips pitched almost 90 degrees. No grip is set: the arms are posed by
// angles, so the hands no longer hold the rifle up.
BodySpec lying(float rootY, float rootZ) {
  BodySpec b;
  b.root = {0.f, rootY, rootZ};
  b.hips = {-88.f, 12.f, 0.f};
  b.spine = {-4.f, 0.f, 0.f};
  b.chest = {-3.f, 0.f, 0.f};
  b.head = {-95.f, 25.f, 0.f};
  b.legL = bent({-22.f, 0.f, -8.f}, {35.f, 0.f, 0.f}, {-20.f, 0.f, 0.f});
  b.legR = bent({-4.f, 0.f, 10.f}, {8.f, 0.f, 0.f}, {-30.f, 0.f, 0.f});
  b.armL = bent({0.f, 0.f, -75.f}, {-25.f, 0.f, 0.f});
  // The rifle lies on the ground beside the right hand.
  b.armR = bent({10.f, 0.f, 70.f}, {-15.f, 0.f, 0.f}, {-90.f, 0.f, 0.f});
  return b;
}

// A jolt, buckling knees, a fall onto the back and a small bounce. The first three poses start
// from the ready stance and keep its planted feet; from `falling` on the limbs are posed by
// angles.
AnimationClip deathClip() {
  BodySpec jolt = ready();
  jolt.chest = {-16.f, 8.f, 0.f};
  jolt.root = {0.f, -0.07f, -0.04f};
  BodySpec buckle = ready();
  buckle.root = {0.f, -0.34f, -0.12f};
  buckle.hips = {-18.f, 10.f, 0.f};
  buckle.spine = {-10.f, 0.f, 0.f};
  buckle.chest = {-8.f, 0.f, 0.f};
  buckle.head = {-25.f, 0.f, 0.f};
  buckle.grip = Vec3(0.2f, 0.85f, 0.25f);
  buckle.barrel = {40.f, -10.f, 0.f};
  // Halfway down: the lying pose with the hips at -58 instead of -88 and the knees still bent.
  BodySpec falling = lying(-0.62f, -0.45f);
  falling.hips = {-58.f, 8.f, 0.f};
  falling.head = {-70.f, 10.f, 0.f};
  falling.legL = bent({-45.f, 0.f, -5.f}, {75.f, 0.f, 0.f});
  falling.legR = bent({-30.f, 0.f, 6.f}, {55.f, 0.f, 0.f});
  falling.armL = bent({-30.f, 0.f, -45.f}, {-30.f, 0.f, 0.f});
  falling.armR = bent({-40.f, 0.f, 40.f}, {-40.f, 0.f, 0.f});
  // The root goes from -0.84 up to -0.79 and back, which is the bounce. The last two poses are
  // equal, so the body is still from 0.92 s on.
  return fromPoses("Dead", 1.f, false, engine::KeyEasing::Smooth,
                   {{0.f, ready()},
                    {0.1f, jolt},
                    {0.32f, buckle},
                    {0.55f, falling},
                    {0.7f, lying(-0.84f, -0.72f)},
                    {0.8f, lying(-0.79f, -0.74f)},
                    {0.92f, lying(-0.84f, -0.75f)},
                    {1.f, lying(-0.84f, -0.75f)}});
}

BodySpec seated() {
  BodySpec b;
  b.root = {0.f, -0.48f, -0.1f};
  b.hips = {-6.f, 0.f, 0.f};
  b.legL = foot({-0.15f, kAnkleHeight, 0.42f});
  b.legR = foot({0.15f, kAnkleHeight, 0.38f});
  b.grip = Vec3(0.12f, 0.72f, 0.3f);
  b.barrel = {-50.f, -15.f, 0.f};
  return b;
}

// Belly down with arms and legs spread. The arms shift against the roll of the hips: at sway 4 the
// hips roll by 4 while the arms stand at -99 and 91.
BodySpec freefall(float sway) {
  BodySpec b;
  b.hips = {80.f, 0.f, sway};
  b.spine = {-8.f, 0.f, 0.f};
  b.chest = {-10.f, 0.f, 0.f};
  b.head = {40.f, 0.f, 0.f};
  b.legL = bent({-25.f, 0.f, -20.f}, {60.f, 0.f, 0.f}, {30.f, 0.f, 0.f});
  b.legR = bent({-25.f, 0.f, 20.f}, {60.f, 0.f, 0.f}, {30.f, 0.f, 0.f});
  b.armL = bent({30.f, 0.f, -95.f - sway}, {-60.f, 0.f, 0.f});
  b.armR = bent({30.f, 0.f, 95.f - sway}, {-60.f, 0.f, 0.f});
  return b;
}

// Upright under the canopy. The sway enters the two thighs with opposite signs, so the legs swing
// against each other: at 5 they stand at -3 and -8, at -5 at -13 and 2.
BodySpec hang(float sway) {
  BodySpec b;
  b.hips = {4.f, sway, 0.f};
  b.head = {10.f, 0.f, 0.f};
  b.legL = bent({-8.f + sway, 0.f, -4.f}, {14.f, 0.f, 0.f}, {25.f, 0.f, 0.f});
  b.legR = bent({-3.f - sway, 0.f, 4.f}, {10.f, 0.f, 0.f}, {25.f, 0.f, 0.f});
  // Hands up on the risers.
  b.armL = bent({-5.f, 0.f, -155.f}, {-35.f, 0.f, 0.f});
  b.armR = bent({-5.f, 0.f, 155.f}, {-35.f, 0.f, 0.f});
  return b;
}

}  // namespace

std::vector<AnimationClip> soldierClips() {
  std::vector<AnimationClip> clips;
  BodySpec breathe = ready();
  breathe.chest.x -= 1.5f;
  breathe.root.y += 0.006f;
  // The grip is optional and may be dereferenced here only because ready() sets it.
  breathe.grip = *breathe.grip + Vec3(0.f, 0.01f, 0.f);
  clips.push_back(fromPoses("idle", 2.f, true, engine::KeyEasing::Smooth,
                            {{0.f, ready()}, {1.f, breathe}, {2.f, ready()}}));
  // With a duty of 0.58 both feet are down together for 2 * 0.58 - 1 = 0.16 of the cycle.
  clips.push_back(gaitClip("walk", {kWalkClipSpeed, kWalkCycle, 0.58f, 0.1f, 0.04f, 6.f,
                                    Vec3(0.17f, 1.07f, 0.3f), Vec3(25.f, -20.f, 0.f)}));
  // A duty below one half leaves both feet off the ground for 1 - 2 * 0.38 = 0.24 of the cycle.
  clips.push_back(gaitClip("run", {kRunClipSpeed, kRunCycle, 0.38f, 0.24f, 0.1f, 16.f,
                                   Vec3(0.14f, 1.12f, 0.28f), Vec3(-25.f, -45.f, 0.f)}));
  BodySpec sway = aim();
  sway.chest.y += 1.f;
  sway.root.y -= 0.005f;
  clips.push_back(fromPoses("fire", 2.f, true, engine::KeyEasing::Smooth,
                            {{0.f, aim()}, {1.f, sway}, {2.f, aim()}}));

  BodySpec chestHit = ready();
  chestHit.root = {0.f, -0.06f, -0.07f};
  chestHit.spine = {-10.f, 6.f, 0.f};
  chestHit.chest = {-20.f, 8.f, 0.f};
  chestHit.head = {-18.f, 0.f, 0.f};
  chestHit.barrel = {-10.f, -22.f, 0.f};
  chestHit.grip = Vec3(0.17f, 1.1f, 0.22f);
  clips.push_back(hitClip("Hitted_1", 0.5f, 0.1f, chestHit));
  BodySpec shoulderHit = ready();
  shoulderHit.spine = {0.f, 18.f, -6.f};
  shoulderHit.chest = {-6.f, 26.f, -14.f};
  shoulderHit.head = {0.f, 20.f, -10.f};
  shoulderHit.grip = Vec3(0.24f, 1.0f, 0.12f);
  shoulderHit.barrel = {35.f, 10.f, 0.f};
  clips.push_back(hitClip("Hitted_2", 0.6f, 0.13f, shoulderHit));
  BodySpec gutHit = ready();
  gutHit.root = {0.f, -0.14f, -0.05f};
  gutHit.hips = {10.f, 8.f, 0.f};
  gutHit.spine = {20.f, 4.f, 0.f};
  gutHit.chest = {14.f, 4.f, 0.f};
  gutHit.head = {30.f, 0.f, 0.f};
  gutHit.grip = Vec3(0.12f, 0.86f, 0.3f);
  gutHit.barrel = {55.f, -25.f, 0.f};
  clips.push_back(hitClip("Hitted_3", 0.7f, 0.16f, gutHit));
  clips.push_back(deathClip());

  // Two equal keys hold the pose still for the whole loop.
  clips.push_back(fromPoses("seated", 2.f, true, engine::KeyEasing::Smooth,
                            {{0.f, seated()}, {2.f, seated()}}));
  BodySpec crouch = ready();
  crouch.root = {0.f, -0.3f, 0.f};
  crouch.hips = {20.f, 0.f, 0.f};
  // Takes the limbs of the freefall pose with the hips only half pitched, so the jump ends on the
  // way to "freefall".
  BodySpec leap = freefall(0.f);
  leap.hips = {40.f, 0.f, 0.f};
  clips.push_back(fromPoses("jump", 0.4f, false, engine::KeyEasing::Smooth,
                            {{0.f, ready()}, {0.15f, crouch}, {0.4f, leap}}));
  clips.push_back(
      fromPoses("freefall", 1.6f, true, engine::KeyEasing::Smooth,
                {{0.f, freefall(-4.f)}, {0.8f, freefall(4.f)}, {1.6f, freefall(-4.f)}}));
  clips.push_back(fromPoses("hang", 3.f, true, engine::KeyEasing::Smooth,
                            {{0.f, hang(-5.f)}, {1.5f, hang(5.f)}, {3.f, hang(-5.f)}}));
  BodySpec touchdown = ready();
  touchdown.root = {0.f, -0.35f, 0.f};
  touchdown.hips = {18.f, 0.f, 0.f};
  touchdown.legL = foot({-0.18f, kAnkleHeight, 0.15f});
  touchdown.legR = foot({0.18f, kAnkleHeight, -0.1f});
  // Starts from the middle of the hanging sway and ends in the ready stance, the first pose of
  // "idle".
  clips.push_back(fromPoses("land", 1.f, false, engine::KeyEasing::Smooth,
                            {{0.f, hang(0.f)}, {0.25f, touchdown}, {1.f, ready()}}));
  return clips;
}

}  // namespace game
