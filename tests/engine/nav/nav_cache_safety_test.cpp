// The cache file is outside our control: something else in its place, or a crafted file whose
// checksum is right, must lead to a rebuild and never to a crash or a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/nav/nav_cache.h"
#include "engine/nav/nav_hash.h"
#include "engine/nav/nav_mesh.h"
#include "tests/engine/nav/nav_test_scene.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHeaderBytes = 72;                 // the cache file's own header
constexpr std::size_t kPayloadHashAt = 24;               // its payload checksum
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
    good.assign(std::istreambuf_iterator<char>(in), {});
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

TEST_F(NavCacheSafety, CraftedTilesWithAGoodChecksumAreRefused) {
  NavTileSet set;
  ASSERT_TRUE(parseNavCache(good.data(), good.size(), hash, set));
  int32_t vertCount = 0;
  std::memcpy(&vertCount, good.data() + kFirstTileAt + 28, 4);
  const std::size_t polys = kTilePolysAt + 12 * static_cast<std::size_t>(vertCount);
  struct Case {
    const char* name;
    std::size_t at;  // within the first tile
    int32_t value;
    int width;  // bytes written
  };
  const Case cases[] = {
      {"huge vertex count", 28, 0x7fffffff, 4},
      {"no links", 32, 0, 4},
      {"one polygon more", 24, 0, 4},  // value filled in below
      {"negative tree size", 48, -1, 4},
      {"an off-mesh link", 52, 1, 4},
      {"other grid cell", 8, 7, 4},
      {"polygon vertex out of range", polys + 4, 0xffff, 2},
      {"layer", 16, 1, 4},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = good;
    if (std::string(c.name) == "one polygon more") {
      std::memcpy(&c.value, bytes.data() + kFirstTileAt + 24, 4);
      ++c.value;
    }
    std::memcpy(bytes.data() + kFirstTileAt + c.at, &c.value, static_cast<std::size_t>(c.width));
    const uint64_t sum = fnv1a(bytes.data() + kHeaderBytes, bytes.size() - kHeaderBytes);
    std::memcpy(bytes.data() + kPayloadHashAt, &sum, sizeof sum);
    NavTileSet out;
    EXPECT_FALSE(parseNavCache(bytes.data(), bytes.size(), hash, out));
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    expectRebuilt();
  }
}

}  // namespace
}  // namespace engine
