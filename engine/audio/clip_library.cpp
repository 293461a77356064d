/*
 * Stores clips as shared immutable objects in a map ordered by name, which is what makes names()
 * come out sorted.
 */
#include "engine/audio/clip_library.h"

namespace engine {

std::shared_ptr<const AudioClip> ClipLibrary::add(std::string name, AudioClip clip) {
  clip.name = name;
  auto stored = std::make_shared<const AudioClip>(std::move(clip));
  // Replaces the pointer, not the clip behind it, so voices still playing the old clip are
  // undisturbed.
  clips_.insert_or_assign(std::move(name), stored);
  return stored;
}

std::shared_ptr<const AudioClip> ClipLibrary::find(std::string_view name) const {
  auto it = clips_.find(name);
  return it != clips_.end() ? it->second : nullptr;
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  out.reserve(clips_.size());
  for (const auto& [name, clip] : clips_)
    out.push_back(name);
  return out;
}

}  // namespace engine
