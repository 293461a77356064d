// Moves a damaged file out of the way so a fresh one can take its place; the old bytes are kept
// so someone can look at them later, never deleted.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Renames `path` to `<path>.corrupt-<N>` with the first N for which neither that name nor any
// `<that name><suffix>` exists, then renames each existing `<path><suffix>` companion the same way.
// Returns the new name of the main file, or nothing (with `error` filled in) when it stayed put.
std::optional<std::string> quarantineFile(const std::string& path,
                                          std::span<const std::string_view> companionSuffixes,
                                          std::string& error);

}  // namespace engine
