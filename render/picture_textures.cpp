/*
 * Keeps one GL texture per picture name and compares serials to tell whether that copy still
 * matches the library. textureFor uploads on demand, sync sweeps out stale entries, and the
 * destructor frees what is left. A replacement picked up by textureFor already carries the new
 * serial, so a later sync does not report it.
 */
#include "render/picture_textures.h"

#include "engine/ui/picture.h"
#include "render/gl.h"

namespace render {

namespace {

unsigned upload(const engine::Picture& p) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // No mipmaps are uploaded, and GL's default minifying filter needs them: without this line the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               p.rgba.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return t;
}

}  // namespace

PictureTextures::~PictureTextures() {
  for (auto& [name, entry] : textures_)
    glDeleteTextures(1, &entry.texture);
}

// A null library finds no picture, so every texture is dropped.
bool PictureTextures::sync(const engine::PictureLibrary* library) {
  bool dropped = false;
  for (auto it = textures_.begin(); it != textures_.end();) {
    const engine::Picture* p = library ? library->find(it->first) : nullptr;
    if (p && p->serial == it->second.serial) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.texture);
    it = textures_.erase(it);
    dropped = true;
  }
  return dropped;
}

unsigned PictureTextures::textureFor(const engine::PictureLibrary* library, std::string_view name) {
  const engine::Picture* p = library ? library->find(name) : nullptr;
  // With too short a buffer glTexImage2D would read past its end: a 2 x 3 picture needs 24 bytes.
  if (!p || p->width <= 0 || p->height <= 0 ||
      p->rgba.size() < static_cast<std::size_t>(p->width) * static_cast<std::size_t>(p->height) * 4)
    return 0;
  auto it = textures_.find(name);
  if (it != textures_.end() && it->second.serial == p->serial) return it->second.texture;
  if (it != textures_.end()) {
    glDeleteTextures(1, &it->second.texture);
    textures_.erase(it);
  }
  const unsigned t = upload(*p);
  textures_.emplace(std::string(name), Entry{t, p->serial});
  return t;
}

}  // namespace render
