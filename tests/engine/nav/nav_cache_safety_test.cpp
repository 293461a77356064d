// The cache file is outside our control: something else in its place, or a crafted file whose
// checksum is right, must lead to a rebuild and never to a crash or a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "engine/nav/internal/nav_cache.h"
#include "engine/nav/nav_mesh.h"
#include "tests/engine/nav/nav_test_scene.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHeaderBytes = 72;                 // the cache file's own header
constexpr std::size_t kFirstTileAt = kHeaderBytes + 12;  // after the first tile record
constexpr std::size_t kTilePolysAt = 100;                // Detour's tile header, then vertices

struct NavCacheSafety : ::testing::Test {
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("commando_nav_safety_" + std::to_string(std::random_device{}()));
    fresh = NavMesh::bake(geometry, {}, dir.string());
    hash = navInputHash(geometry, {});
    file = dir / navCacheFileName(hash);
    std::ifstream in(file, std::ios::binary);
    good.resize(fs::file_size(file));
    in.read(reinterpret_cast<char*>(good.data()), static_cast<std::streamsize>(good.size()));
  }
  void TearDown() override { fs::remove_all(dir); }

  // Bakes again; the answer must match the first bake whatever the file held.
  void expectRebuilt() {
    const auto again = NavMesh::bake(geometry, {}, dir.string());
    EXPECT_FALSE(again->loadedFromCache());
    EXPECT_EQ(again->tileCount(), fresh->tileCount());
    EXPECT_EQ(again->sampleNearest({-5.f, 1.f, 3.f}, 2.f),
              fresh->sampleNearest({-5.f, 1.f, 3.f}, 2.f));
  }

  NavGeometry geometry = test::floorWithWall();
  fs::path dir, file;
  uint64_t hash = 0;
  std::shared_ptr<const NavMesh> fresh;
  std::vector<uint8_t> good;
};

TEST_F(NavCacheSafety, SomethingElseInPlaceOfTheFileIsIgnored) {
  ASSERT_GT(good.size(), kFirstTileAt + kTilePolysAt);
  fs::remove(file);
  fs::create_directory(file);
  expectRebuilt();
  fs::remove(file);
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  expectRebuilt();
  fs::remove(file);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
  fs::resize_file(file, kMaxNavCacheBytes + 1);  // sparse: costs no disk
  expectRebuilt();
}

// Offsets inside the first tile, from its own header, as Detour lays a tile out.
struct TileLayout {
  std::size_t polys, detailMeshes, detailTris;
  int32_t polyCount, detailTriCount;
};

TileLayout layoutOf(const std::vector<uint8_t>& bytes) {
  int32_t h[15];
  std::memcpy(h, bytes.data() + kFirstTileAt, sizeof h);
  auto align4 = [](std::size_t v) { return (v + 3) & ~std::size_t{3}; };
  const std::size_t polys = kTilePolysAt + align4(12 * static_cast<std::size_t>(h[7]));
  const std::size_t links = polys + align4(32 * static_cast<std::size_t>(h[6]));
  const std::size_t detail = links + align4(12 * static_cast<std::size_t>(h[8]));
  const std::size_t detailVerts = detail + align4(12 * static_cast<std::size_t>(h[9]));
  const std::size_t tris = detailVerts + align4(12 * static_cast<std::size_t>(h[10]));
  return {polys, detail, tris, h[6], h[11]};
}

// Before, the mesh layout in the header (origin, tile width and height) was outside the checksum:
// a flip there was kept for good and could leave a level unwinnable on every later start.
TEST_F(NavCacheSafety, AFlipAnywhereInTheHeaderRebuilds) {
  NavTileSet set;
  ASSERT_TRUE(parseNavCache(good.data(), good.size(), hash, {}, set));
  int accepted = 0;
  for (std::size_t bit = 0; bit < kHeaderBytes * 8; ++bit) {
    std::vector<uint8_t> bytes = good;
    bytes[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
    accepted += parseNavCache(bytes.data(), bytes.size(), hash, {}, set) ? 1 : 0;
  }
  EXPECT_EQ(accepted, 0);
  // The whole way, for a bit of the origin, the tile width and the tile height.
  for (std::size_t bit : {40 * 8 + 30, 52 * 8 + 23, 56 * 8 + 1}) {
    std::vector<uint8_t> bytes = good;
    bytes[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    expectRebuilt();
    EXPECT_TRUE(NavMesh::bake(geometry, {}, dir.string())->loadedFromCache()) << "rewritten";
  }
}

TEST_F(NavCacheSafety, CraftedTilesWithAGoodChecksumAreRefused) {
  NavTileSet set;
  ASSERT_TRUE(parseNavCache(good.data(), good.size(), hash, {}, set));
  const TileLayout t = layoutOf(good);
  using Bytes = std::vector<uint8_t>;
  auto put = [](Bytes& b, std::size_t at, int32_t v, std::size_t width = 4) {
    std::memcpy(b.data() + kFirstTileAt + at, &v, width);
  };
  struct Case {
    const char* name;
    std::function<void(Bytes&)> craft;
  };
  const Case cases[] = {
      {"huge vertex count", [&](Bytes& b) { put(b, 28, 0x7fffffff); }},
      {"no links", [&](Bytes& b) { put(b, 32, 0); }},
      {"one polygon more", [&](Bytes& b) { put(b, 24, t.polyCount + 1); }},
      {"negative tree size", [&](Bytes& b) { put(b, 48, -1); }},
      {"an off-mesh link", [&](Bytes& b) { put(b, 52, 1); }},
      {"other grid cell", [&](Bytes& b) { put(b, 8, 7); }},
      {"layer", [&](Bytes& b) { put(b, 16, 1); }},
      {"polygon vertex out of range", [&](Bytes& b) { put(b, t.polys + 4, 0xffff, 2); }},
      // Found by fuzzing: Detour's closest-point search reads through a null pointer on these.
      {"polygon without detail triangles", [&](Bytes& b) { put(b, t.detailMeshes + 9, 0, 1); }},
      // Found by fuzzing: with tiles this small every query walks the grid for seconds.
      {"tiles far smaller than the bake makes",
       [&](Bytes& b) {
         const float tiny = 1e-20f;
         std::memcpy(b.data() + 52, &tiny, sizeof tiny);
         std::memcpy(b.data() + 56, &tiny, sizeof tiny);
       }},
      {"tiles of half the side",
       [&](Bytes& b) {
         float w = 0;
         std::memcpy(&w, b.data() + 52, sizeof w);
         w /= 2;
         std::memcpy(b.data() + 52, &w, sizeof w);
         std::memcpy(b.data() + 56, &w, sizeof w);
       }},
      {"mesh origin far outside the world",
       [&](Bytes& b) {
         const float far = -1.98e29f;
         std::memcpy(b.data() + 40, &far, sizeof far);
       }},
      {"detail triangles without an outline edge",
       [&](Bytes& b) {
         for (int32_t i = 0; i < t.detailTriCount; ++i)
           put(b, t.detailTris + 4 * static_cast<std::size_t>(i) + 3, 0, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = good;
    c.craft(bytes);
    resealNavCache(bytes, hash);
    NavTileSet out;
    EXPECT_FALSE(parseNavCache(bytes.data(), bytes.size(), hash, {}, out));
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    expectRebuilt();
  }
}

}  // namespace
}  // namespace engine
