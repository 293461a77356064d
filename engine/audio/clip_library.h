// Named audio clips shared by every sound source. Clips are immutable once added; a looked-up
// clip stays valid for as long as someone holds it, even after the library replaces or drops it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class ClipLibrary {
 public:
  // Stores the clip under `name` (overriding clip.name), replacing any clip of that name.
  std::shared_ptr<const AudioClip> add(std::string name, AudioClip clip);
  // Null when there is no such clip; the caller decides whether that is worth a log line.
  std::shared_ptr<const AudioClip> find(std::string_view name) const;
  bool contains(std::string_view name) const { return clips_.find(name) != clips_.end(); }
  size_t size() const { return clips_.size(); }
  // Sorted.
  std::vector<std::string> names() const;

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace engine
