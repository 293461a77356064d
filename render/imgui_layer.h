// Dear ImGui on the window: its SDL and OpenGL 3 backends, one frame at a time. One layer per
// window; it must not outlive the window.
#pragma once

union SDL_Event;

namespace render {

class Window;

class ImGuiLayer {
 public:
  explicit ImGuiLayer(Window& window);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  void processEvent(const SDL_Event& ev);
  // The frame is laid out in drawable pixels, `width` x `height`, as the game's screens are.
  void beginFrame(int width, int height);
  // Renders what was queued since beginFrame over the current framebuffer; returns the number
  // of draw calls that took.
  int endFrame();

 private:
  bool inFrame_ = false;
};

}  // namespace render
