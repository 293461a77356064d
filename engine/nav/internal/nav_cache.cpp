#include "engine/nav/internal/nav_cache.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/nav/internal/nav_bake_limits.h"
#include "engine/nav/internal/nav_hash.h"
#include "engine/nav/internal/nav_tile_check.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'C', 'M', 'D', 'N', 'A', 'V', 'M', '\0'};
// Bump whenever the bake or the file layout changes meaning. 2: the checksum covers the header.
constexpr uint32_t kFormatVersion = 2;

struct Header {
  char magic[8];
  uint32_t version;
  uint32_t tileCount;
  uint64_t inputHash;
  uint64_t checksum;  // of the whole file, this field read as zero
  uint64_t payloadSize;
  float origin[3];
  float tileWidth;
  float tileHeight;
  int32_t maxTiles;
  int32_t maxPolysPerTile;
  uint32_t reserved;
};
static_assert(sizeof(Header) == 72);

struct TileRecord {
  int32_t x;
  int32_t y;
  uint32_t size;
};
static_assert(sizeof(TileRecord) == 12);

template <class T>
uint64_t hashValue(const T& v, uint64_t h) {
  return fnv1a(&v, sizeof(v), h);
}

// Every byte counts, the mesh layout in the header (origin, tile size, limits) as much as the
// tiles: a flipped bit anywhere means a rebuild, never a mesh kept for good.
uint64_t checksumOf(const uint8_t* data, std::size_t size) {
  Header h;
  std::memcpy(&h, data, sizeof(h));
  h.checksum = 0;
  return fnv1a(data + sizeof(h), size - sizeof(h), fnv1a(&h, sizeof(h)));
}

}  // namespace

uint64_t navInputHash(const NavGeometry& g, const NavBakeSettings& s) {
  uint64_t h = hashValue(kFormatVersion, kFnvOffset);
  h = hashValue(g.vertices.size(), h);
  for (const Vec3& v : g.vertices)
    h = hashValue(v.z, hashValue(v.y, hashValue(v.x, h)));
  h = hashValue(g.indices.size(), h);
  h = fnv1a(g.indices.data(), g.indices.size() * sizeof(uint32_t), h);
  h = hashValue(g.areas.size(), h);
  h = fnv1a(g.areas.data(), g.areas.size(), h);
  for (float f : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb,
                  s.agentMaxSlope, s.regionMinSize, s.regionMergeSize, s.edgeMaxLength,
                  s.edgeMaxError, s.detailSampleDist, s.detailSampleMaxError}) {
    h = hashValue(f, h);
  }
  return hashValue(s.tileSize, h);
}

std::string navCacheFileName(uint64_t inputHash) {
  char name[40];
  std::snprintf(name, sizeof(name), "navmesh_%016llx.bin",
                static_cast<unsigned long long>(inputHash));
  return name;
}

bool parseNavCache(const uint8_t* data, std::size_t size, uint64_t inputHash,
                   const NavBakeSettings& settings, NavTileSet& out) {
  if (size < sizeof(Header) || size > kMaxNavCacheBytes) return false;
  Header h;
  std::memcpy(&h, data, sizeof(h));
  const size_t payloadSize = size - sizeof(Header);
  if (std::memcmp(h.magic, kMagic, sizeof(kMagic)) != 0 || h.version != kFormatVersion ||
      h.inputHash != inputHash || h.payloadSize != payloadSize ||
      h.checksum != checksumOf(data, size) || h.reserved != 0) {
    return false;
  }
  // A whole file may still be crafted: its layout must be one the bake makes.
  if (!navTileSideFits(h.tileWidth, h.tileHeight, settings)) return false;
  NavTileSet set;
  std::memcpy(set.origin, h.origin, sizeof(set.origin));
  set.tileWidth = h.tileWidth;
  set.tileHeight = h.tileHeight;
  set.maxTiles = h.maxTiles;
  set.maxPolysPerTile = h.maxPolysPerTile;
  size_t at = sizeof(Header);
  for (uint32_t i = 0; i < h.tileCount; ++i) {
    TileRecord r;
    if (size - at < sizeof(r)) return false;
    std::memcpy(&r, data + at, sizeof(r));
    at += sizeof(r);
    if (size - at < r.size) return false;
    set.tiles.push_back({r.x, r.y, {data + at, data + at + r.size}});
    at += r.size;
  }
  if (at != size) return false;
  // The checksum only proves the file is whole; what it says must still fit Detour.
  std::string why;
  if (!checkNavTileSet(set, why)) return false;
  out = std::move(set);
  return true;
}

bool readNavCacheBytes(const std::filesystem::path& file, std::vector<uint8_t>& bytes) {
  // A directory, FIFO or device in the cache's place would fail to read or never end.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  const std::uintmax_t fileSize = std::filesystem::file_size(file, ec);
  if (ec || fileSize < sizeof(Header) || fileSize > kMaxNavCacheBytes) return false;
  std::ifstream in(file, std::ios::binary);
  bytes.resize(static_cast<size_t>(fileSize));
  if (!in ||
      !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(fileSize)))
    return false;
  // The file may have grown since its size was read; a longer one is not the file we sized.
  return in.peek() == std::char_traits<char>::eof();
}

void resealNavCache(std::vector<uint8_t>& bytes, uint64_t inputHash) {
  if (bytes.size() < sizeof(Header)) return;
  Header h;
  std::memcpy(&h, bytes.data(), sizeof(h));
  h.inputHash = inputHash;
  h.payloadSize = bytes.size() - sizeof(h);
  std::memcpy(bytes.data(), &h, sizeof(h));
  h.checksum = checksumOf(bytes.data(), bytes.size());
  std::memcpy(bytes.data(), &h, sizeof(h));
}

bool writeNavCache(const std::filesystem::path& file, uint64_t inputHash, const NavTileSet& set) {
  std::vector<uint8_t> bytes(sizeof(Header));
  for (const NavTile& t : set.tiles) {
    const TileRecord r{t.x, t.y, static_cast<uint32_t>(t.data.size())};
    const auto* p = reinterpret_cast<const uint8_t*>(&r);
    bytes.insert(bytes.end(), p, p + sizeof(r));
    bytes.insert(bytes.end(), t.data.begin(), t.data.end());
  }
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof(kMagic));
  h.version = kFormatVersion;
  h.tileCount = static_cast<uint32_t>(set.tiles.size());
  h.inputHash = inputHash;
  h.payloadSize = bytes.size() - sizeof(Header);
  std::memcpy(h.origin, set.origin, sizeof(h.origin));
  h.tileWidth = set.tileWidth;
  h.tileHeight = set.tileHeight;
  h.maxTiles = set.maxTiles;
  h.maxPolysPerTile = set.maxPolysPerTile;
  std::memcpy(bytes.data(), &h, sizeof(h));
  h.checksum = checksumOf(bytes.data(), bytes.size());
  std::memcpy(bytes.data(), &h, sizeof(h));

  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // A private temporary name lets several bakes of the same inputs race harmlessly.
  std::filesystem::path tmp = file;
  static std::atomic<uint64_t> counter{0};
  const uint64_t unique =
      std::hash<std::thread::id>{}(std::this_thread::get_id()) ^
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (counter.fetch_add(1) << 48);
  tmp += ".tmp" + std::to_string(unique);
  bool ok = false;
  {
    std::ofstream outFile(tmp, std::ios::binary | std::ios::trunc);
    ok = outFile && outFile
                        .write(reinterpret_cast<const char*>(bytes.data()),
                               static_cast<std::streamsize>(bytes.size()))
                        .flush();
  }
  if (ok) {
    std::filesystem::rename(tmp, file, ec);
    ok = !ec;
  }
  if (!ok) {
    std::filesystem::remove(tmp, ec);
    static std::atomic<bool> logged{false};
    if (!logged.exchange(true)) {
      std::fprintf(stderr, "nav: cannot write navmesh cache %s\n", file.string().c_str());
    }
  }
  return ok;
}

}  // namespace engine
