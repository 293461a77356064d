/*
 * Bakes the same geometry repeatedly into a temporary folder and checks when NavMesh::bake uses,
 * rebuilds or bypasses its cache file. loadedFromCache tells which way a mesh came about, and
 * expectSameAnswers checks that both ways lead to the same results. The folder starts out missing,
 * so the first bake of a test cannot come from the cache.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/nav/nav_mesh.h"
#include "tests/engine/nav/nav_test_scene.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class NavCache : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random part keeps parallel runs apart. Neither folder level is created here, so the bake
    // has to create both; TearDown removes the outer one.
    dir_ = fs::temp_directory_path() /
           ("commando_nav_cache_" + std::to_string(std::random_device{}())) / "nested";
  }
  void TearDown() override { fs::remove_all(dir_.parent_path()); }

  // Lists whatever is in the folder, so a size of 1 also shows that no temporary file was left
  // behind.
  std::vector<fs::path> cacheFiles() const {
    std::vector<fs::path> files;
    if (fs::exists(dir_)) {
      for (const auto& e : fs::directory_iterator(dir_))
        files.push_back(e.path());
    }
    return files;
  }

  // Compares sampled points for exact equality, without a tolerance. A point may have no mesh near
  // it, but then both meshes must say so.
  static void expectSameAnswers(const NavMesh& a, const NavMesh& b) {
    EXPECT_EQ(a.tileCount(), b.tileCount());
    for (Vec3 p : {Vec3{-5.f, 1.f, 3.f}, Vec3{0.f, 0.f, 0.f}, Vec3{10.5f, 0.f, -7.f}}) {
      const auto pa = a.sampleNearest(p, 2.f);
      const auto pb = b.sampleNearest(p, 2.f);
      ASSERT_EQ(pa.has_value(), pb.has_value());
      if (pa) {
        EXPECT_EQ(*pa, *pb);
      }
    }
  }

  fs::path dir_;
  NavGeometry geometry_ = test::floorWithWall();
};

TEST_F(NavCache, SecondBakeLoadsTheFileAndAnswersTheSame) {
  const auto fresh = NavMesh::bake(geometry_, {}, dir_.string());
  EXPECT_FALSE(fresh->loadedFromCache());
  ASSERT_EQ(cacheFiles().size(), 1u);
  EXPECT_EQ(cacheFiles()[0].extension(), ".bin");

  // Loading from the cache skips the bake but still has to report full progress.
  float lastProgress = 0.f;
  const auto cached =
      NavMesh::bake(geometry_, {}, dir_.string(), [&](float p) { lastProgress = p; });
  EXPECT_TRUE(cached->loadedFromCache());
  EXPECT_EQ(lastProgress, 1.f);
  expectSameAnswers(*fresh, *cached);
}

TEST_F(NavCache, DamagedFileIsRebuiltAndRewritten) {
  const auto fresh = NavMesh::bake(geometry_, {}, dir_.string());
  ASSERT_EQ(cacheFiles().size(), 1u);
  const fs::path file = cacheFiles()[0];
  const auto size = fs::file_size(file);
  using Damage = void (*)(const fs::path&, uintmax_t);
  // Half the length, two changed bytes at the same length, a short text instead, and no file at
  // all.
  const Damage damages[] = {
      [](const fs::path& f, uintmax_t n) { fs::resize_file(f, n / 2); },
      [](const fs::path& f, uintmax_t n) {
        std::fstream s(f, std::ios::in | std::ios::out | std::ios::binary);
        s.seekp(static_cast<std::streamoff>(n * 2 / 3));
        s.put('\x5a').put('\xa5');
      },
      [](const fs::path& f, uintmax_t) { std::ofstream(f, std::ios::binary) << "garbage"; },
      [](const fs::path& f, uintmax_t) { fs::remove(f); },
  };
  for (const Damage damage : damages) {
    // Each round starts from a good file, because the round before has rewritten it.
    damage(file, size);
    const auto rebuilt = NavMesh::bake(geometry_, {}, dir_.string());
    EXPECT_FALSE(rebuilt->loadedFromCache());
    expectSameAnswers(*fresh, *rebuilt);
    EXPECT_EQ(fs::file_size(file), size);
    EXPECT_TRUE(NavMesh::bake(geometry_, {}, dir_.string())->loadedFromCache());
  }
}

TEST_F(NavCache, ChangedInputsUseAnotherFile) {
  NavMesh::bake(geometry_, {}, dir_.string());
  NavBakeSettings narrower;
  narrower.agentRadius = 0.3f;
  EXPECT_FALSE(NavMesh::bake(geometry_, narrower, dir_.string())->loadedFromCache());
  NavGeometry moved = geometry_;
  moved.vertices[0].y += 0.01f;
  EXPECT_FALSE(NavMesh::bake(moved, {}, dir_.string())->loadedFromCache());
  // The original, the smaller radius and the vertex raised by 0.01 each have a file; a changed
  // input does not replace the old one.
  EXPECT_EQ(cacheFiles().size(), 3u);
}

TEST_F(NavCache, ConcurrentBakesShareOneGoodFile) {
  std::shared_ptr<const NavMesh> meshes[4];
  std::vector<std::thread> threads;
  // Each thread writes only its own slot, and the slots are read after the joins, so no lock is
  // needed.
  for (auto& m : meshes) {
    threads.emplace_back([&m, this] { m = NavMesh::bake(geometry_, {}, dir_.string()); });
  }
  for (auto& t : threads)
    t.join();
  for (const auto& m : meshes)
    expectSameAnswers(*meshes[0], *m);
  ASSERT_EQ(cacheFiles().size(), 1u);
  EXPECT_TRUE(NavMesh::bake(geometry_, {}, dir_.string())->loadedFromCache());
}

TEST_F(NavCache, EmptyDirectoryDisablesCaching) {
  EXPECT_FALSE(NavMesh::bake(geometry_, {}, "")->loadedFromCache());
  EXPECT_FALSE(NavMesh::bake(geometry_, {}, "")->loadedFromCache());
}

}  // namespace
}  // namespace engine
