#include "render/imgui_layer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "render/gl.h"
#include "render/ui_fonts.h"
#include "render/window.h"

namespace render {

ImGuiLayer::ImGuiLayer(Window& window) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the game
  ImGui::StyleColorsDark();
  loadUiFonts();
  ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
  ImGui_ImplOpenGL3_Init(kGlslVersion);
}

ImGuiLayer::~ImGuiLayer() {
  // The backends go before the context, because their shutdown still works on it.
  if (inFrame_) ImGui::EndFrame();
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiLayer::processEvent(const SDL_Event& ev) {
  ImGui_ImplSDL2_ProcessEvent(&ev);
}

void ImGuiLayer::beginFrame(int width, int height) {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The SDL backend measures in window points; on a high-density screen (any phone's browser)
  // a point is several pixels, and screens laid out in pixels would draw magnified.
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1.f, 1.f);
  ImGui::NewFrame();
  inFrame_ = true;
}

int ImGuiLayer::endFrame() {
  if (!inFrame_) return 0;
  ImGui::Render();
  ImDrawData* data = ImGui::GetDrawData();
  ImGui_ImplOpenGL3_RenderDrawData(data);
  inFrame_ = false;
  int calls = 0;
  for (int i = 0; i < data->CmdListsCount; ++i)
    calls += data->CmdLists[i]->CmdBuffer.Size;
  return calls;
}

}  // namespace render
