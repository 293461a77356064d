// The cross-promotion feed over real HTTP from a local server: the record, its outside values
// checked, the picture decoded within its limits, and every hostile answer leaving the banner
// hidden with one log line.
#include <chrono>
#include <string>
#include <thread>

#include "ads_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/picture.h"
#include "feed_server.h"
#include "game/ads/ad_model.h"
#include "game/ads/crosspromobanner.h"
#include "game/ads/crosspromobannerbig.h"
#include "tests/support/picture_files.h"

namespace adstest {

// The reader is called directly here, without a server. The table separates two outcomes: text
// that is not a JSON object, or a field of the wrong type, makes the whole read fail, while a
// well-formed record with an unacceptable value is still read and just has that value left empty.
// So "com.evil&id=x" with a file: address gives true with both strings empty, but a package of 7
// gives false.
TEST(AdModelFeed, TheRecordIsReadAndItsOutsideValuesChecked) {
  struct Case {
    const char* text;
    bool record;
    const char* package;
    const char* url;
    int bit;
  };
  const Case cases[] = {
      {R"({"pakagenname": "com.halvik.tank", "url": "https://x.io/a.png", "bit": 3})", true,
       "com.halvik.tank", "https://x.io/a.png", 3},
      {R"({"url": "http://x.io/a.png", "other": [1, 2]})", true, "", "http://x.io/a.png", 0},
      {R"({})", true, "", "", 0},
      {R"({"pakagenname": "com.evil&id=x", "url": "file:///etc/passwd"})", true, "", "", 0},
      {R"({"pakagenname": "tank", "url": "javascript:void"})", true, "", "", 0},
      {R"({"pakagenname": "com..x", "url": "https://x.io/a b.png"})", true, "", "", 0},
      {R"({"pakagenname": "1com.x"})", true, "", "", 0},
      {R"({"pakagenname": 7})", false, "", "", 0},
      {R"({"bit": "3"})", false, "", "", 0},
      {R"({"bit": 1.5})", false, "", "", 0},
      {R"([{"pakagenname": "com.a.b"}])", false, "", "", 0},
      {R"({"pakagenname": "com.a.b")", false, "", "", 0},
      {"<html>not json</html>", false, "", "", 0},
  };
  for (const Case& c : cases) {
    game::AdModel m;
    std::string why;
    EXPECT_EQ(game::readAdModel(c.text, m, why), c.record) << c.text;
    // A refused record is checked only for the false result, so nothing here fixes what the model
    // holds after a failed read.
    if (!c.record) continue;
    EXPECT_EQ(m.pakagenname, c.package) << c.text;
    EXPECT_EQ(m.url, c.url) << c.text;
    EXPECT_EQ(m.bit, c.bit) << c.text;
  }
  EXPECT_TRUE(game::isAndroidApplicationId("com.a_b.C9"));
  // The name has only letters and one dot, so its form is fine and its 202 characters are what
  // gets it refused.
  EXPECT_FALSE(game::isAndroidApplicationId(std::string(200, 'a') + ".b"));
}

// Each test starts in an empty scene with just a canvas, so the banners and their log lines are
// the test's own. The trace is not cleared between the rounds of a test, which is why the loops
// below compare against running totals.
struct PromoFeedTest : AdsFixture {
  FeedServer server;
  PromoFeedTest() {
    e.loadSceneNow(e.addScene({"PromoTest", {}, [](const std::shared_ptr<void>&) {}}));
    canvas = createObject("Canvas");
    canvas.addComponent<Canvas>();
  }
  GameObject canvas;

  // A big banner with a picture button and a close button, fed from `path`.
  game::crosspromobannerbig* banner(const std::string& path) {
    ads->setFeedUrl(server.url(path));
    // The batch lasts until the function returns, so it spans the whole build, including the
    // assignment of the button, which can only follow addComponent.
    Engine::BuildBatch batch(e);
    GameObject holder = createObject("Promo", canvas);
    auto* b = holder.addComponent<game::crosspromobannerbig>();
    GameObject pic = createObject("Picture", holder);
    pic.addComponent<Image>();
    b->button = pic.addComponent<Button>();
    createObject("Close", holder).addComponent<Button>();
    return b;
  }
  // Runs frames (with real time for the worker) until the predicate holds or 5 s pass.
  template <class Pred>
  bool runUntil(Pred pred) {
    // A frame runs before the predicate is asked, so even a condition that already holds costs one
    // frame. Running out of time returns false, which the callers turn into a failed assertion
    // instead of a hang.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      e.runFrame();
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // Counts over the whole trace since the test began, not since the last call.
  std::size_t logsContaining(const std::string& part) {
    std::size_t n = 0;
    for (const TraceEvent& ev : e.trace().events())
      n += ev.kind == "log" && ev.text("text").find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  // Looks at the own active flag of the direct children only. A holder without children would
  // count as shown.
  bool kidsShown(const Component* c) {
    for (GameObject k : c->gameObject().children())
      if (!k.activeSelf()) return false;
    return true;
  }
};

// Two requests follow each other here: the record makes the banner appear, and the picture it
// names is fetched afterwards and arrives later.
TEST_F(PromoFeedTest, AGoodFeedShowsTheBannerWithItsPictureAndOpensTheStorePage) {
  ASSERT_TRUE(server.ok());
  server.serve("/pic.png", "image/png", testsupport::pngFile(16, 8));
  server.serve("/feed", "application/json",
               R"({"pakagenname": "com.halvik.tank", "url": ")" + server.url("/pic.png") +
                   R"(", "bit": 1})");
  game::crosspromobannerbig* b = banner("/feed");
  Ref<game::crosspromobannerbig> ref = b;
  // The local server answers within a few milliseconds, but a headless run hands the answer over
  // at a fixed frame after the request, whatever the server's speed.
  for (uint64_t k = 1; k < engine::kHeadlessAnswerFrames; ++k) {
    // The loop runs one frame fewer than the fixed delay, and its sleeps give the server ample
    // time to answer. A banner that showed as soon as the answer came in would fail here. The two
    // frames after the loop then pass the hand-over point.
    e.runFrame();
    ASSERT_FALSE(kidsShown(b)) << "shown " << k << " frames after the request";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  frames(2);
  EXPECT_TRUE(kidsShown(b));
  EXPECT_EQ(logsContaining("came late"), 0u);
  ASSERT_TRUE(runUntil([&] { return !ref->picture().empty(); }));
  EXPECT_TRUE(kidsShown(b));
  const Picture* p = e.requireSystem<PictureLibrary>().find(ref->picture());
  ASSERT_NE(p, nullptr);
  // Width and height differ, so a decoder that swapped them would be noticed.
  EXPECT_EQ(p->width, 16);
  EXPECT_EQ(p->height, 8);
  EXPECT_EQ(ref->button->requireComponent<Image>().picture, ref->picture());
  ref->BannerClick();
  EXPECT_EQ(e.trace().count(
                "url", {{"url", "https://play.google.com/store/apps/details?id=com.halvik.tank"}}),
            1u);
  EXPECT_EQ(
      e.trace().count("ad", {{"network", "CustomeAds"}, {"name", "visit app from big banner"}}),
      1u);
}

// The first feed has no package and the second has one that fails the check, and both end up as a
// record with an empty package. The click is still counted as an advert event, but no store page
// is opened.
TEST_F(PromoFeedTest, AFeedWithoutAValidPackageShowsButAClickOnlyLogsTheEvent) {
  ASSERT_TRUE(server.ok());
  for (const char* feed : {R"({"bit": 2})", R"({"pakagenname": "x/../../y"})"}) {
    server.serve("/feed", "application/json", feed);
    // The path stays the same in both rounds and only its answer changes, so the new answer has to
    // be in place before the banner is created.
    ads->setFeedUrl(server.url("/feed"));
    GameObject holder = createObject("Small", canvas);
    createObject("Text", holder).addComponent<Text>();
    Ref<game::crosspromobanner> small = holder.addComponent<game::crosspromobanner>();
    ASSERT_TRUE(runUntil([&] { return small->model.has_value(); })) << feed;
    EXPECT_TRUE(kidsShown(small.get()));
    small->BannerClick();
    EXPECT_EQ(e.trace().count("url"), 0u) << feed;
    small->close();
    e.runFrame();
  }
  EXPECT_EQ(e.trace().count("ad", {{"network", "CustomeAds"}, {"name", "visit app from banner"}}),
            2u);
}

TEST_F(PromoFeedTest, HostileFeedsLeaveTheBannerHiddenWithOneLogLine) {
  ASSERT_TRUE(server.ok());
  server.serve("/bad-json", "application/json", R"({"pakagenname": )");
  server.serve("/array", "application/json", R"(["com.a.b"])");
  server.serve("/wrong-type", "application/json", R"({"url": 12})");
  server.serve("/html", "text/html", "<html><body>Welcome</body></html>");
  // The JSON and the package are valid and unknown keys are tolerated elsewhere, so the 100,000
  // characters of padding are what makes this answer unusable.
  server.serve("/huge", "application/json",
               R"({"pakagenname": "com.a.b", "pad": ")" + std::string(100000, 'x') + "\"}");
  server.serveEndless("/endless");
  server.serveRaw("/to-file",
                  "HTTP/1.1 302 Found\r\nConnection: close\r\nLocation: "
                  "file:///etc/passwd\r\nContent-Length: 0\r\n\r\n");
  server.serveRaw("/gone", "HTTP/1.1 500 Oops\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
  int logs = 0;
  // "/missing" was never given to the server, so it covers a path without a route.
  for (const char* path : {"/bad-json", "/array", "/wrong-type", "/html", "/huge", "/endless",
                           "/to-file", "/gone", "/missing"}) {
    game::crosspromobannerbig* b = banner(path);
    Ref<game::crosspromobannerbig> ref = b;
    // The total grows by one for each path: the third banner, for instance, is waited for until a
    // third line appears.
    ASSERT_TRUE(runUntil([&] {
      return logsContaining("crosspromobannerbig: feed not usable") >
             static_cast<std::size_t>(logs);
    })) << path;
    ++logs;
    e.runFrame();
    EXPECT_FALSE(ref->model.has_value()) << path;
    for (GameObject k : ref->gameObject().children())
      EXPECT_FALSE(k.activeSelf()) << path;
    destroy(ref->gameObject());
    e.runFrame();
  }
  // Nine paths, nine lines: a banner that logged again after its round would push the total
  // higher.
  EXPECT_EQ(logsContaining("crosspromobannerbig: feed not usable"), 9u);
}

TEST_F(PromoFeedTest, RefusedPicturesLeaveThePlateWithOneLogLineAndFramesGoOn) {
  using namespace testsupport;
  ASSERT_TRUE(server.ok());
  struct Case {
    const char* path;
    std::string body;
  };
  // Each body is sent as image/png whatever it holds, so neither the name nor the content type can
  // be relied on. 1024 by 1025 is a single row more than a 1024 square. The nine-byte body gives
  // its length explicitly because it contains a zero byte, at which a plain C string would end.
  const Case cases[] = {
      {"/wide.png", pngFile(2000, 4)},
      {"/many.png", pngFile(1024, 1025)},
      {"/not.png", "GIF89a but not really"},
      {"/big.png", std::string(3 * 1024 * 1024, 'x')},
      // stb_image looped for good on this one, on the game thread.
      {"/loop.hdr", radianceLoop()},
      {"/nine.jpg", std::string("\xff\xd8\xff\xc4\x00\x16\x00\xd9\xd9", 9)},
      {"/claims.png", pngHugeChunks()},
  };
  std::size_t logs = 0;
  for (const Case& c : cases) {
    server.serve(c.path, "image/png", c.body);
    server.serve(
        "/feed", "application/json",
        std::string(R"({"pakagenname": "com.a.b", "url": ")") + server.url(c.path) + "\"}");
    Ref<game::crosspromobannerbig> ref = banner("/feed");
    ASSERT_TRUE(runUntil([&] { return logsContaining("picture not usable") > logs; })) << c.path;
    ++logs;
    // The record was good, so the model stays; only the picture key remains empty, both in the
    // banner and in the button's image.
    EXPECT_TRUE(ref->model.has_value());
    EXPECT_TRUE(ref->picture().empty()) << c.path;
    EXPECT_EQ(ref->button->requireComponent<Image>().picture, "") << c.path;
    frames(3);
    EXPECT_EQ(logsContaining("picture not usable"), logs) << c.path << ": one line, once";
    destroy(ref->gameObject());
    e.runFrame();
  }
}

TEST_F(PromoFeedTest, NoFeedAddressKeepsTheBannerHidden) {
  ads->setFeedUrl("");
  Ref<game::crosspromobannerbig> ref = banner("/unused");
  // banner() has just set the address to "/unused", so it is cleared again before the first frame.
  // This works because the banner reads the address when frames run, not while it is being built.
  ads->setFeedUrl("");
  frames(3);
  EXPECT_EQ(logsContaining("no cross-promotion feed address"), 1u);
  for (GameObject k : ref->gameObject().children())
    EXPECT_FALSE(k.activeSelf());
}

}  // namespace adstest
