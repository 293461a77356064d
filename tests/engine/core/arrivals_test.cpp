// Background loads under a recording and a replay: the recording hears the frame each load
// arrived at; a replay's schedule makes it arrive exactly then, however fast or slow its thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/engine.h"

namespace engine {
namespace {

// Two scenes; the second's preparation waits for `release`.
struct LoadFixture {
  explicit LoadFixture(bool deterministic) : e(Engine::Config{1, deterministic}) {
    e.addScene({"start", {}, [](const std::shared_ptr<void>&) {}});
    // The thread may outlive the fixture, so it holds the switch itself.
    e.addScene({"next",
                [held = release](const SceneProgress&) {
                  while (!*held)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                  return std::shared_ptr<void>();
                },
                [](const std::shared_ptr<void>&) {}});
    e.loadSceneNow(0);
  }
  std::shared_ptr<std::atomic<bool>> release = std::make_shared<std::atomic<bool>>(false);
  Engine e;
};

TEST(Arrivals, ARecordingHearsTheFrameALoadArrivedAt) {
  LoadFixture f(false);
  std::vector<Arrival> heard;
  f.e.arrivals().setObserver([&](const Arrival& a) { heard.push_back(a); });
  f.e.runFrame();
  f.e.requestLoadAsync(1);
  for (int i = 0; i < 5; ++i)
    f.e.runFrame();  // the thread is held: nothing arrives
  EXPECT_TRUE(heard.empty());
  *f.release = true;
  while (f.e.activeSceneIndex() != 1)
    f.e.runFrame();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], (Arrival{"load", 1, f.e.time().frameCount}));
}

TEST(Arrivals, AReplayActivatesEachLoadAtItsRecordedFrame) {
  struct Case {
    bool preparedEarly;  // the thread is done long before the frame, or only when it comes
    bool scheduled;      // the recording has the arrival at all
  };
  for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
    LoadFixture f(true);
    f.e.arrivals().setSchedule(c.scheduled ? std::vector<Arrival>{{"load", 1, 9}}
                                           : std::vector<Arrival>{});
    f.e.runFrame();
    AsyncLoad load = f.e.requestLoadAsync(1);
    *f.release = c.preparedEarly;
    std::thread late;
    if (!c.preparedEarly)
      late = std::thread([held = f.release] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        *held = true;
      });
    while (f.e.time().frameCount < 8) {
      f.e.runFrame();
      EXPECT_EQ(f.e.activeSceneIndex(), 0) << "frame " << f.e.time().frameCount;
    }
    f.e.runFrame();
    EXPECT_EQ(f.e.activeSceneIndex(), c.scheduled ? 1 : 0);
    EXPECT_EQ(load.isDone(), c.scheduled);
    if (late.joinable()) late.join();
    *f.release = true;
  }
}

}  // namespace
}  // namespace engine
