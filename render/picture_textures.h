// The engine's run-time pictures (PictureLibrary: a downloaded advert image, an advert's icon) as
// OpenGL textures for ImGui, made on first use and made again when the picture under a name is
// replaced. Needs the window's GL context current; must not outlive it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class PictureLibrary;
}

namespace render {

class PictureTextures {
 public:
  PictureTextures() = default;
  PictureTextures(const PictureTextures&) = delete;
  PictureTextures& operator=(const PictureTextures&) = delete;
  ~PictureTextures();

  // Drops the textures whose picture was removed or replaced; true when any was (what shows
  // changed though no widget did).
  bool sync(const engine::PictureLibrary* library);
  // The texture (a GL name) for the picture of that name, 0 when the library has none.
  unsigned textureFor(const engine::PictureLibrary* library, std::string_view name);
  std::size_t size() const { return textures_.size(); }

 private:
  struct Entry {
    unsigned texture = 0;
    std::uint64_t serial = 0;
  };
  std::map<std::string, Entry, std::less<>> textures_;
};

}  // namespace render
