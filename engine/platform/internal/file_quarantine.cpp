#include "engine/platform/internal/file_quarantine.h"

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// symlink_status so a dangling link still counts as taken and is never overwritten.
bool taken(const std::string& name) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(name, ec));
}

bool nameFree(const std::string& base, std::span<const std::string_view> suffixes) {
  if (taken(base)) return false;
  for (std::string_view s : suffixes) {
    if (taken(base + std::string(s))) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> quarantineFile(const std::string& path,
                                          std::span<const std::string_view> companionSuffixes,
                                          std::string& error) {
  std::string target;
  for (int n = 1;; ++n) {
    target = path + ".corrupt-" + std::to_string(n);
    if (nameFree(target, companionSuffixes)) break;
  }
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  // Companions belong to the moved file (a WAL replays only onto its own database), so they go
  // with it; one that refuses to move is left behind rather than failing the whole move.
  for (std::string_view s : companionSuffixes) {
    const std::string from = path + std::string(s);
    if (!taken(from)) continue;
    fs::rename(from, target + std::string(s), ec);
  }
  return target;
}

}  // namespace engine
