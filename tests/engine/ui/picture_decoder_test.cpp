// The picture worker: results at a fixed frame headless whatever the decode costs, as soon as
// done in the window, and nothing handed out for a cancelled request or after the decoder goes.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/ui/picture_decoder.h"
#include "tests/support/picture_files.h"

namespace {

using namespace engine;
using testsupport::jpegFile;
using testsupport::JpegKind;
using testsupport::pngFile;

constexpr PictureLimits kFeed{1024, 1024LL * 1024LL};

TEST(PictureDecoderTest, HeadlessResultsArriveAtTheFixedFrameWhateverTheDecodeCosts) {
  Engine e;
  e.makeCurrent();
  auto& decoder = e.addSystem<PictureDecoder>();
  e.runFrame();
  const uint64_t asked = e.time().frameCount;
  // A slow one first, so the quick ones wait behind it on the worker.
  const uint64_t big = decoder.request(jpegFile(1024, 1024, JpegKind::Progressive), kFeed);
  const uint64_t small = decoder.request(pngFile(8, 8), kFeed);
  const uint64_t bad = decoder.request("GIF89a", kFeed);
  std::map<uint64_t, uint64_t> arrived;
  std::map<uint64_t, PictureDecoder::Result> results;
  for (int i = 0; i < 6; ++i) {
    // Real time passes between frames, as it would; the frame of delivery must not care.
    std::this_thread::sleep_for(std::chrono::milliseconds(i == 0 ? 0 : 20));
    for (uint64_t id : {big, small, bad})
      if (auto r = decoder.poll(id)) {
        EXPECT_FALSE(arrived.contains(id)) << "handed out twice";
        arrived[id] = e.time().frameCount;
        results[id] = std::move(*r);
      }
    e.runFrame();
  }
  for (uint64_t id : {big, small, bad})
    EXPECT_EQ(arrived[id], asked + PictureDecoder::kDeliveryFrames) << id;
  ASSERT_TRUE(results[big].picture);
  EXPECT_EQ(results[big].picture->width, 1024);
  ASSERT_TRUE(results[small].picture);
  EXPECT_FALSE(results[bad].picture);
  EXPECT_EQ(results[bad].why, "not a PNG or JPEG picture");
}

TEST(PictureDecoderTest, InTheWindowAResultArrivesWhenDoneAndACancelledOneNever) {
  Engine e({0, false});
  e.makeCurrent();
  auto& decoder = e.addSystem<PictureDecoder>();
  const uint64_t kept = decoder.request(pngFile(16, 16), kFeed);
  const uint64_t dropped = decoder.request(pngFile(16, 16), kFeed);
  decoder.cancel(dropped);
  std::optional<PictureDecoder::Result> r;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!r && std::chrono::steady_clock::now() < end) {
    r = decoder.poll(kept);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(r && r->picture);
  EXPECT_EQ(r->picture->width, 16);
  EXPECT_FALSE(decoder.poll(kept)) << "handed out once";
  EXPECT_FALSE(decoder.poll(dropped));
  EXPECT_FALSE(decoder.poll(12345));
}

TEST(PictureDecoderTest, GoingAwayStopsADecodeUnderWay) {
  Engine e;
  e.makeCurrent();
  PictureLimits slow = kFeed;
  slow.maxSeconds = 60;
  const std::string big = jpegFile(1024, 1024, JpegKind::Progressive);
  auto decoder = std::make_unique<PictureDecoder>();
  for (int i = 0; i < 200; ++i)
    decoder->request(big, slow);
  const auto before = std::chrono::steady_clock::now();
  decoder.reset();
  // The queue would take several seconds; stopping waits for none of it.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(3));
}

}  // namespace
