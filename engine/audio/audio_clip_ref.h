// A clip named by scene data, resolved through the AudioSystem's library when it is played, so
// fields read as the clip's name and a clip added later is still found.
#pragma once

#include <string>
#include <utility>

namespace engine {

struct AudioClipRef {
  std::string name;

  AudioClipRef() = default;
  AudioClipRef(std::string clipName) : name(std::move(clipName)) {}
  AudioClipRef(const char* clipName) : name(clipName) {}

  bool valid() const { return !name.empty(); }
  std::string inspectText() const { return name.empty() ? "null" : name; }
  friend bool operator==(const AudioClipRef&, const AudioClipRef&) = default;
};

}  // namespace engine
