// The OpenGL entry points the renderer uses: OpenGL 3.3 core on the desktop (Linux's libGL exports
// them directly, so no loader is needed), OpenGL ES 3.0 in the browser (WebGL2). The renderer
// keeps to calls both have; shaders are written as GLSL 330 and glslSource() gives the browser
// the same text under a GLSL ES 3.00 header.
#pragma once

#include <string>

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif

namespace render {

// The context the window asks for (OpenGL ES 3.0 or OpenGL 3.3 core) and the version line the
// ImGui backend takes.
#if defined(__EMSCRIPTEN__)
inline constexpr bool kGlEs = true;
inline constexpr const char* kGlslVersion = "#version 300 es";
#else
inline constexpr bool kGlEs = false;
inline constexpr const char* kGlslVersion = "#version 330";
#endif

// `source` starts with "#version 330 core"; the browser's copy starts with GLSL ES 3.00 and
// high precision, which its shaders then need.
inline std::string glslSource(const char* source) {
#if defined(__EMSCRIPTEN__)
  std::string s(source);
  const std::string desktop = "#version 330 core";
  if (s.compare(0, desktop.size(), desktop) == 0)
    s.replace(0, desktop.size(),
              "#version 300 es\nprecision highp float;\nprecision highp int;\n"
              "precision highp sampler2DShadow;");
  return s;
#else
  return source;
#endif
}

}  // namespace render
