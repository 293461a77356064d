// A linked GLSL 3.30 program, freed with the object. Needs a current GL context for its lifetime.
#pragma once

#include <string>

namespace render {

class GlProgram {
 public:
  // On a compile or link failure the program is 0 and the reason is logged once.
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  unsigned id() const { return id_; }
  bool valid() const { return id_ != 0; }
  int uniform(const char* name) const;

 private:
  unsigned id_ = 0;
};

}  // namespace render
