// A real (virtual) window for tests: Xvfb started per test (skipped when it cannot start), the
// game installed in an engine, and frames run and drawn one by one.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/game_statics.h"
#include "render/game_view.h"
#include "render/gl.h"
#include "render/screenshot.h"
#include "render/window.h"
#include "xvfb_display.h"

namespace rendertest {

inline std::string shotPath(const std::string& name) {
  return std::string(COMMANDO_SHOT_DIR) + "/" + name + ".png";
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!display_.start(COMMANDO_XVFB, &why)) {
      std::printf("skipping: Xvfb unusable: %s\n", why.c_str());
      GTEST_SKIP() << "Xvfb unusable: " << why;
    }
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    game::resetGameStatics();
    game::installGame(e_, game::GameSetup{});
    window_ = render::Window::open(render::WindowConfig{}, &why);
    ASSERT_TRUE(window_) << why;
    view_ = std::make_unique<render::GameView>(*window_);
    view_->pumpEvents(e_);
  }
  void TearDown() override {
    view_.reset();
    window_.reset();
    game::resetGameStatics();
  }

  // Runs and draws `count` frames and returns the last one as drawn.
  render::Pixels frames(int count) {
    render::Pixels px;
    for (int i = 0; i < count; ++i) {
      EXPECT_TRUE(view_->pumpEvents(e_));
      e_.runFrame(1.0 / 60.0);
      view_->drawFrame(e_, 1.f / 60.f, true);  // every frame is read back
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
      if (i + 1 == count) px = render::readBackBuffer(window_->width(), window_->height());
      view_->swap();
    }
    return px;
  }

  XvfbDisplay display_;
  engine::Engine e_;
  std::unique_ptr<render::Window> window_;
  std::unique_ptr<render::GameView> view_;
};

}  // namespace rendertest
