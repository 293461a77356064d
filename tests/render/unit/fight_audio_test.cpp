// Ten seconds of a fight heard through SDL's disk audio driver (real time, no display): the
// player firing, alerted soldiers firing back, the level's music under it all. The output runs at
// the device's rate; what reaches the "speaker" must never touch full scale, and each of the
// player's shots must stand out above the music around it. A soldier's shot from fighting range
// must be heard against the music too.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "app/combat_reader.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_library.h"
#include "engine/core/engine.h"
#include "engine/platform/prefs_store.h"
#include "game/enemies/terrorist_ai.h"
#include "game/gamestate/gameplay_controller.h"
#include "game/player/input_control.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/game_statics.h"
#include "game/scenes/scene_list.h"
#include "kits/fps/shot_feedback.h"
#include "render/combat_feedback.h"
#include "render/sdl_audio_backend.h"
#include "render/spatial_audio.h"
#include "render/voice_mixer.h"

namespace {

using Clock = std::chrono::steady_clock;

double rms(const std::vector<float>& s, size_t from, size_t count) {
  double sum = 0;
  const size_t end = std::min(s.size(), from + count);
  for (size_t i = from; i < end; ++i)
    sum += static_cast<double>(s[i]) * s[i];
  return end > from ? std::sqrt(sum / static_cast<double>(end - from)) : 0.0;
}

// The game installed in `e` with the first level's gameplay scene loaded.
void openFirstLevel(engine::Engine& e) {
  e.makeCurrent();
  game::resetGameStatics();
  game::installGame(e, game::GameSetup{});
  engine::PrefsStore::setInt("TotalLevels", 1);
  engine::PrefsStore::setInt("SelectedLevel", 0);
  e.loadSceneNow(game::kSceneGameplay);
}

TEST(FightAudio, NeverClipsAndThePlayersShotsStandAboveTheMusic) {
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("commando_fight_" + std::to_string(getpid()) + ".raw"))
                               .string();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  int rate = 0;  // what the device plays at
  // Positions in the output (stereo frames) where the player's shots and the music alone are.
  std::vector<std::uint64_t> shotAt;
  std::uint64_t musicFrom = 0, musicTo = 0;
  {
    engine::Engine e;
    // The device opens once the scene is built, so the music starts with the file.
    openFirstLevel(e);
    auto backend = std::make_unique<render::SdlAudioBackend>();
    if (!backend->isOpen()) GTEST_SKIP() << "no disk audio driver: " << SDL_GetError();
    render::SdlAudioBackend* out = backend.get();
    rate = out->outputRate();
    EXPECT_TRUE(rate == 44100 || rate == 48000) << rate << " Hz";
    e.requireSystem<engine::AudioSystem>().setBackend(std::move(backend));
    render::CombatFeedback combat;
    app::CombatReader reader;
    std::uint64_t seen = 0;
    const Clock::time_point start = Clock::now();
    for (int frame = 0; frame < 600; ++frame) {
      if (frame == 3) musicFrom = out->framesMixed();
      if (frame == 30) {
        musicTo = out->framesMixed();
        e.findObjectOfType<game::GameplayController>()->_levelObjectivePanel.setActive(false);
        for (game::TerroristAI* ai : e.findObjectsOfType<game::TerroristAI>())
          ai->setAlert();
      }
      // Bursts of fire: held for half a second in every second and a half.
      if (frame > 60) e.findObjectOfType<game::InputControl>()->Fire_UI(frame % 90 < 30);
      e.runFrame(1.0 / 60.0);
      combat.update(reader(e, 1280.f, 720.f), 1.f / 60.f, 720.f, out);
      out->setPlacements(render::placeSources(e));
      if (auto* f = e.findObjectOfType<kits::ShotFeedback>())
        for (const kits::ShotRecord& s : f->shots())
          if (s.sequence > seen) {
            seen = s.sequence;
            shotAt.push_back(out->framesMixed());
          }
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667 * (frame + 1)));
    }
    game::resetGameStatics();
  }
  ASSERT_GT(rate, 0);
  const int kRate = rate;
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::remove(file);
  std::vector<float> stereo(bytes.size() / sizeof(float));
  std::memcpy(stereo.data(), bytes.data(), stereo.size() * sizeof(float));
  ASSERT_GT(stereo.size(), static_cast<size_t>(kRate) * 2 * 8) << "under 8 s of audio written";
  ASSERT_GT(shotAt.size(), 10u);
  ASSERT_GT(musicTo, musicFrom + kRate / 10);

  float peak = 0.f;
  int atFullScale = 0;
  std::vector<float> mid(stereo.size() / 2);
  for (size_t i = 0; i < mid.size(); ++i) {
    const float l = stereo[2 * i], r = stereo[2 * i + 1];
    peak = std::max({peak, std::abs(l), std::abs(r)});
    if (std::abs(l) >= 0.999f || std::abs(r) >= 0.999f) ++atFullScale;
    mid[i] = 0.5f * (l + r);
  }
  EXPECT_EQ(atFullScale, 0);
  EXPECT_LE(peak, render::VoiceMixer::kCeiling + 1e-4f);

  // The music alone, before anyone is alerted or fires: its louder 50 ms windows. A sound
  // started at a position is heard from the device's next buffer on.
  const size_t window = static_cast<size_t>(0.05 * kRate);
  std::vector<double> musicWindows;
  for (size_t at = musicFrom; at + window < musicTo; at += window / 5)
    musicWindows.push_back(rms(mid, at, window));
  std::sort(musicWindows.begin(), musicWindows.end());
  const double music = musicWindows[musicWindows.size() * 9 / 10];
  std::vector<double> shots;
  for (std::uint64_t at : shotAt) {
    double loudest = 0;
    for (size_t from = at; from < at + static_cast<size_t>(0.12 * kRate); from += window / 5)
      loudest = std::max(loudest, rms(mid, from, window));
    shots.push_back(loudest);
  }
  std::sort(shots.begin(), shots.end());
  const double quietShot = shots[shots.size() / 10];
  std::printf("fight audio: peak %.3f, music rms %.4f, shot rms median %.4f, 10th pct %.4f\n", peak,
              music, shots[shots.size() / 2], quietShot);
  EXPECT_GT(music, 0.005) << "the level's music is not playing";
  EXPECT_GT(quietShot, 2.0 * music);
}

// The music's louder 50 ms windows (90th percentile of their RMS) and the loudest 50 ms of a
// sound: what a listener compares.
double loudWindows(const std::vector<float>& mono, int rate, double share) {
  const size_t window = static_cast<size_t>(0.05 * rate);
  std::vector<double> w;
  for (size_t at = 0; at + window < mono.size(); at += window / 5)
    w.push_back(rms(mono, at, window));
  if (w.empty()) return 0.0;
  std::sort(w.begin(), w.end());
  return w[std::min(w.size() - 1, static_cast<size_t>(share * static_cast<double>(w.size())))];
}

// Mixes `seconds` of what is playing into mono.
std::vector<float> mixMono(render::VoiceMixer& mixer, int rate, double seconds) {
  std::vector<float> stereo(static_cast<size_t>(seconds * rate) * 2);
  mixer.mix(stereo.data(), static_cast<int>(stereo.size() / 2));
  std::vector<float> mono(stereo.size() / 2);
  for (size_t i = 0; i < mono.size(); ++i)
    mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
  return mono;
}

// A soldier firing from 40 m, at fighting range, is heard within 6 dB of the level's music: the
// gameplay scene's own sources, clips and the window's distance curve, through the mixer.
TEST(FightAudio, ASoldiersShotFrom40MetresIsWithin6DecibelsOfTheMusic) {
  engine::Engine e;
  openFirstLevel(e);
  e.runFrame(1.0 / 60.0);
  auto* ai = e.findObjectOfType<game::TerroristAI>(true);
  ASSERT_NE(ai, nullptr);
  const engine::AudioSource* voice = ai->Audios.get();
  ASSERT_NE(voice, nullptr);
  const engine::AudioSource* music =
      e.find("SoundController/Music").getComponent<engine::AudioSource>();
  ASSERT_NE(music, nullptr);
  const engine::ClipLibrary& clips = e.requireSystem<engine::AudioSystem>().clips();
  auto samples = [&](const char* name) {
    auto clip = clips.find(name);
    return std::make_pair(std::make_shared<const std::vector<float>>(clip->samples),
                          clip->sampleRate);
  };
  constexpr int kRate = 48000;
  render::VoiceMixer musicOnly(kRate);
  const auto [tune, tuneRate] = samples("music_ingame");
  musicOnly.play("music", tune, tuneRate, true, music->volume());
  const double musicLevel = loudWindows(mixMono(musicOnly, kRate, 4.0), kRate, 0.9);

  render::VoiceMixer shot(kRate);
  const render::SourcePlacement at40 =
      render::placeSource({0.f, 0.f, 0.f}, engine::identityQuat(), {0.f, 0.f, 40.f},
                          voice->spatialBlend, voice->minDistance, voice->maxDistance);
  shot.setPlacements({{"soldier", at40}});
  const auto [bang, bangRate] = samples(ai->FireSound.name.c_str());
  shot.oneShot("soldier", bang, bangRate, voice->volume());
  const double shotLevel = loudWindows(mixMono(shot, kRate, 0.5), kRate, 1.0);
  const double db = 20.0 * std::log10(shotLevel / musicLevel);
  std::printf("a soldier's shot from 40 m: %.1f dB against the music\n", db);
  EXPECT_GT(db, -6.0);
  game::resetGameStatics();
}

}  // namespace
