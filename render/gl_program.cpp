/*
 * Builds a linked GL program from two sources. The constructor compiles each stage with compile(),
 * which returns 0 and fills the shared error text on failure, then links. A failed step leaves id_
 * at 0 and ends in one report().
 */
#include "render/gl_program.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/trace.h"
#include "render/gl.h"

namespace render {

namespace {

GLuint compile(GLenum kind, const char* source, std::string& error) {
  GLuint s = glCreateShader(kind);
  // Kept in a local because src points into it until glShaderSource has copied the text.
  const std::string text = glslSource(source);
  const char* src = text.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[1024] = {};
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    error = buf;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

void report(const std::string& error) {
  // A broken shader is a build problem of ours; say it loudly once, then draw nothing with it.
  std::fprintf(stderr, "render: shader failed: %s\n", error.c_str());
  if (engine::Engine::currentOrNull()) engine::logOnce("render.shader", "shader failed: " + error);
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  std::string error;
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
  // Skipped when the vertex stage failed, so error keeps that first reason.
  GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
  if (vs && fs) {
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
      char buf[1024] = {};
      glGetProgramInfoLog(id_, sizeof buf, nullptr, buf);
      error = buf;
      glDeleteProgram(id_);
      id_ = 0;
    }
  }
  // After a successful link the shaders are still attached, so GL only marks them and frees them
  // with the program.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  if (!id_) report(error);
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

int GlProgram::uniform(const char* name) const {
  return glGetUniformLocation(id_, name);
}

}  // namespace render
