// The bot's eyes in a level: what it sees each frame, as a BattleView. Its lookups (the player's
// parts, the level's soldiers) and what it last saw of each soldier are kept between frames, so a
// frame costs a few field reads per soldier and the lines of sight that matter: they are traced
// only to soldiers within reach of a weapon and from soldiers that fight within their own reach;
// the soldier in focus every frame, the others in turn, each every kTraceEvery frames; and a line
// whose ends have not moved is kept up to kKeepStillLines frames. Reads the scene only; forget() at
// every new scene or attempt.
#pragma once

#include <cstdint>
#include <vector>

#include "app/autoplay/battle_view.h"
#include "engine/core/handle.h"

namespace engine {
class Engine;
}
namespace game {
class InputControl;
class TerroristAI;
}  // namespace game
namespace kits {
class FPSPlayer;
class MouseLook;
class WeaponManager;
}  // namespace kits

namespace app::autoplay {

class BattleEyes {
 public:
  // A soldier out of focus has its lines of sight traced again after this many frames (a tenth of
  // a second at 60 frames a second: about a glance).
  static constexpr uint64_t kTraceEvery = 6;
  // A line of sight between ends that stayed within kStill of where they were is kept this many
  // frames before it is traced again (something else may cross it meanwhile).
  static constexpr uint64_t kKeepStillLines = 30;
  static constexpr float kStill = 0.05f;
  // The soldier list is read again this often (frames), for soldiers that come into play later.
  static constexpr uint64_t kRecountEvery = 60;

  void forget();
  // This frame's view, with lines of sight as described above; `focus` (the bot's target, may be
  // null) gets fresh ones, its head's too with `focusHead`.
  const BattleView& look(engine::Engine& e, engine::GameObject focus = {}, bool focusHead = false);
  // The view without tracing anything new (after a frame, for the tally): positions, health and
  // ammunition are fresh, lines of sight as last seen.
  const BattleView& glance(engine::Engine& e);
  // Lines of sight traced since forget(), for the benchmark's and tests' accounting.
  uint64_t linesTraced() const { return linesTraced_; }

 private:
  struct Watched {
    engine::Ref<game::TerroristAI> ai;
    float detectorRadius = 0.f;
    uint64_t tracedAt = 0;    // frame + 1 of the last tracing, 0 never
    engine::Vec3 eyeAt{0.f};  // the ends of the lines last traced
    engine::Vec3 chestAt{0.f};
    bool headTraced = false;  // the head's line was traced from there too
    bool headVisible = false;
    bool chestVisible = false;
    bool seesPlayer = false;
    engine::Vec3 lastFeet{0.f};
    double seenFeetAt = -1;  // scaled seconds when lastFeet was read, -1 never
    engine::Vec3 velocity{0.f};
  };

  bool findPlayer(engine::Engine& e);
  void recount(engine::Engine& e);
  void readPlayer();
  const BattleView& see(engine::Engine& e, engine::GameObject focus, bool trace);
  void traceLines(Watched& w, Foe& f, bool head);

  engine::Ref<kits::FPSPlayer> fps_;
  engine::Ref<kits::MouseLook> mouseLook_;
  engine::Ref<game::InputControl> input_;
  engine::Ref<kits::WeaponManager> weapons_;
  uint64_t playerSoughtAt_ = 0;  // frame + 1 of the last search that found no player
  std::vector<Watched> soldiers_;
  uint64_t countedAt_ = 0;  // frame + 1 of the last soldier count
  uint64_t linesTraced_ = 0;
  bool focusHead_ = false;
  BattleView view_;
};

}  // namespace app::autoplay
