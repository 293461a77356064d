/*
 * Runs a WebClient against a local HTTP server and checks what becomes of each request. A get
 * returns an id straight away, and the response is collected later by polling with that id, which
 * gives it out once. The tests without an Engine poll in real time through waitFor. The three at
 * the end run an Engine, where the frame count matters too: headless, an answer is held back until
 * a fixed number of frames after the request, and in a replay until the frame at which the
 * recording heard it.
 */
#include "engine/platform/web_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/arrivals.h"
#include "engine/core/engine.h"
#include "tests/engine/platform/test_http_server.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Polls every 2 ms until the response is there or the limit has passed, so an empty result means
// that nothing came in time, not that the request failed. The returned response is the one copy,
// because poll forgets what it hands out. No frames are run here, so the tests with an Engine use
// their own loops.
std::optional<WebResponse> waitFor(WebClient& client, uint64_t id, Clock::duration limit = 10s) {
  for (auto end = Clock::now() + limit; Clock::now() < end;) {
    if (auto r = client.poll(id)) return r;
    std::this_thread::sleep_for(2ms);
  }
  return std::nullopt;
}

// Each test gets its own server, so the counts of /hang requests start at zero. The server is a
// fixture member and outlives the clients, which are locals of the test bodies.
class WebClientTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.ok()); }
  test::TestHttpServer server;
};

struct FetchCase {
  const char* name;
  std::string path;
  WebOptions options;
  bool ok;
  // Checked for failures as well: a refused redirect keeps its 302 and an oversized body its 200.
  long status;
  std::string body;           // expected body when ok
  std::string errorContains;  // expected in the error when not ok
};

TEST_F(WebClientTest, FetchesAndReportsOutcomes) {
  // Ten seconds and at most 1000 body bytes. The limit is inclusive: 1000 bytes pass and 1001
  // fail, with or without a Content-Length.
  const WebOptions small{10, 1000};
  const std::vector<FetchCase> cases = {
      {"200", "/hello", {}, true, 200, "hello world", ""},
      {"404", "/missing", {}, false, 404, "", "404"},
      {"five redirects", "/redirect/5", {}, true, 200, "hello world", ""},
      {"six redirects", "/redirect/6", {}, false, 302, "", "redirect"},
      {"redirect to file", "/to-file", {}, false, 302, "", "file"},
      {"redirect to ftp", "/to-ftp", {2, 1000}, false, 302, "", "ftp"},
      {"sized body at limit", "/bytes/1000", small, true, 200, std::string(1000, 'b'), ""},
      {"sized body over limit", "/bytes/1001", small, false, 200, "", "larger than 1000"},
      {"streamed body at limit", "/stream/1000", small, true, 200, std::string(1000, 's'), ""},
      {"streamed body over limit", "/stream/1001", small, false, 200, "", "larger than 1000"},
      {"endless body", "/endless", small, false, 200, "", "larger than 1000"},
  };
  WebClient client;
  std::vector<uint64_t> ids;
  // All requests are made before the first is collected, so the client has to keep finished
  // responses apart by id until their turn comes.
  for (const FetchCase& c : cases)
    ids.push_back(client.get(server.url(c.path), c.options));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const FetchCase& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_NE(ids[i], 0u);
    auto r = waitFor(client, ids[i]);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->ok, c.ok) << r->error;
    EXPECT_EQ(r->status, c.status);
    if (c.ok) {
      EXPECT_EQ(r->body, c.body);
      EXPECT_TRUE(r->error.empty());
    } else {
      EXPECT_FALSE(r->error.empty());
      EXPECT_NE(r->error.find(c.errorContains), std::string::npos) << r->error;
    }
    // Handed out once, then forgotten.
    EXPECT_FALSE(client.poll(ids[i]).has_value());
  }
}

// A refused URL still gets an id and its answer through poll, with status 0 because no server was
// asked.
TEST_F(WebClientTest, RefusesOtherSchemesWithoutARequest) {
  WebClient client;
  for (std::string url :
       {std::string("file:///etc/hostname"), std::string("ftp://127.0.0.1/x"),
        std::string("gopher://127.0.0.1/"), std::string("no scheme at all"), std::string()}) {
    SCOPED_TRACE(url);
    auto r = waitFor(client, client.get(url), 1s);
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->status, 0);
    EXPECT_TRUE(r->body.empty());
    EXPECT_NE(r->error.find("http"), std::string::npos) << r->error;
  }
  // Scheme names are case-insensitive.
  std::string upper = server.url("/hello");
  // Changes just the four letters of the scheme; host, port and path stay as they were.
  upper.replace(0, 4, "HTTP");
  auto r = waitFor(client, client.get(upper));
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(r->ok) << r->error;
}

TEST_F(WebClientTest, TimesOutOnAServerThatNeverAnswers) {
  WebClient client;
  const auto start = Clock::now();
  auto r = waitFor(client, client.get(server.url("/hang"), {0.3, 1000}));
  const auto took = Clock::now() - start;
  ASSERT_TRUE(r.has_value());
  EXPECT_FALSE(r->ok);
  EXPECT_NE(r->error.find("timed out"), std::string::npos) << r->error;
  // The lower bound leaves 10 ms of slack below the 0.3 s asked for. The upper one lies well under
  // the 10 s of waitFor, so it was the request's own timeout that ended it.
  EXPECT_GE(took, 290ms);
  EXPECT_LT(took, 5s);
}

TEST_F(WebClientTest, HangingRequestsDoNotHoldUpOthers) {
  WebClient client;
  const uint64_t hang = client.get(server.url("/hang"), {30, 1000});
  // The hanging request must be at the server first, or /hello could simply finish before it and
  // prove nothing. Its 30 s timeout outlasts the 10 s wait for /hello.
  ASSERT_TRUE(server.waitForHangsOpened(1, 5s));
  auto r = waitFor(client, client.get(server.url("/hello")));
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(r->ok);
  EXPECT_FALSE(client.poll(hang).has_value());
}

TEST_F(WebClientTest, CancelAbortsTheTransferAndDropsTheResult) {
  WebClient client;
  const uint64_t running = client.get(server.url("/hang"), {30, 1000});
  // Makes sure that the cancel meets a running transfer and not one still waiting to start.
  ASSERT_TRUE(server.waitForHangsOpened(1, 5s));
  client.cancel(running);
  // The connection closing shows the transfer was stopped, not merely left to time out.
  EXPECT_TRUE(server.waitForHangsClosed(1, 5s));
  EXPECT_FALSE(client.poll(running).has_value());

  // Cancelled before its result was collected: never handed out.
  const uint64_t finished = client.get(server.url("/hello"));
  // Gives the answer time to come in without polling for it, since a poll would hand it out and
  // leave nothing to cancel.
  std::this_thread::sleep_for(200ms);
  client.cancel(finished);
  EXPECT_FALSE(client.poll(finished).has_value());

  // Cancelling unknown or spent ids is harmless, and the client keeps working.
  client.cancel(0);
  client.cancel(running);
  client.cancel(987654);
  auto r = waitFor(client, client.get(server.url("/hello")));
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(r->ok);
}

TEST_F(WebClientTest, QueuedRequestsCanBeCancelledBeforeTheyStart) {
  WebClient client;
  std::vector<uint64_t> hangs;
  for (int i = 0; i < 6; ++i)
    hangs.push_back(client.get(server.url("/hang"), {30, 1000}));
  // Four requests run at once, so of the six the last two stay queued.
  ASSERT_TRUE(server.waitForHangsOpened(4, 5s));
  // Newest first, so no cancelled running request frees a slot for a queued one.
  for (auto it = hangs.rbegin(); it != hangs.rend(); ++it)
    client.cancel(*it);
  ASSERT_TRUE(server.waitForHangsClosed(4, 5s));
  auto r = waitFor(client, client.get(server.url("/hello")));
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(r->ok);
  // The count covers the whole test, so a fifth arrival would mean that a cancelled queued request
  // was started after all. The /hello answer before it shows that the client had already moved on
  // to later work.
  EXPECT_FALSE(server.waitForHangsOpened(5, 100ms));
  for (uint64_t id : hangs)
    EXPECT_FALSE(client.poll(id).has_value());
}

TEST_F(WebClientTest, DestructorStopsRunningTransfersPromptly) {
  auto client = std::make_unique<WebClient>();
  client->get(server.url("/hang"), {60, 1000});
  client->get(server.url("/hang"), {60, 1000});
  ASSERT_TRUE(server.waitForHangsOpened(2, 5s));
  const auto start = Clock::now();
  // With timeouts of 60 s, finishing within 5 s means that the destructor aborts the transfers and
  // does not wait for them.
  client.reset();
  EXPECT_LT(Clock::now() - start, 5s);
  EXPECT_TRUE(server.waitForHangsClosed(2, 5s));
}

// Headless, the frame an answer reaches the game must not depend on how fast the server was.
TEST_F(WebClientTest, HeadlessAnswersArriveAFixedNumberOfFramesAfterTheRequest) {
  Engine e;  // deterministic, as headless runs are
  e.trace().setKeepEvents(true);
  WebClient client;
  e.runFrame();
  const uint64_t asked = e.time().frameCount;
  const uint64_t id = client.get(server.url("/hello"));
  // Stops one frame short of the due one. Were the constant 10 and the request made at frame 1,
  // frames 2 to 10 must give nothing and frame 11 the answer.
  for (uint64_t k = 1; k < kHeadlessAnswerFrames; ++k) {
    std::this_thread::sleep_for(5ms);
    e.runFrame();
    ASSERT_FALSE(client.poll(id).has_value()) << "handed out " << k << " frames after asking";
  }
  // Plenty of time for the local answer: only the frame decides now.
  std::this_thread::sleep_for(1s);
  e.runFrame();
  ASSERT_EQ(e.time().frameCount, asked + kHeadlessAnswerFrames);
  auto r = client.poll(id);
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(r->ok) << r->error;
  // An answer that is ready by its frame leaves no log line.
  EXPECT_EQ(e.trace().count("log"), 0u);
}

TEST_F(WebClientTest, AHeadlessAnswerAfterItsFrameComesAtTheNextPollAndIsLogged) {
  Engine e;
  e.trace().setKeepEvents(true);
  WebClient client;
  // The server never answers, so the response is the timeout error after 0.3 s. The loop below
  // runs frames without sleeping to be past the due frame by then.
  const uint64_t id = client.get(server.url("/hang"), {0.3, 1000});
  const uint64_t due = e.time().frameCount + kHeadlessAnswerFrames;
  std::optional<WebResponse> r;
  for (auto end = Clock::now() + 10s; !r && Clock::now() < end;) {
    e.runFrame();
    r = client.poll(id);
  }
  ASSERT_TRUE(r.has_value());
  EXPECT_FALSE(r->ok);
  EXPECT_GT(e.time().frameCount, due);
  // Has to stop the test when it fails, because the next line reads the last event.
  ASSERT_EQ(e.trace().count("log"), 1u);
  const std::string line = e.trace().events().back().text("text");
  EXPECT_NE(line.find("came late, at frame " + std::to_string(e.time().frameCount) +
                      " instead of " + std::to_string(due)),
            std::string::npos)
      << line;
}

// A replay hands each answer over at the frame the recording heard it, not at the headless one.
TEST_F(WebClientTest, AReplayHandsTheAnswerOverAtItsRecordedFrame) {
  Engine recorded(Engine::Config{0, false});  // as in a window: answers come as they are ready
  std::vector<Arrival> heard;
  recorded.arrivals().setObserver([&](const Arrival& a) { heard.push_back(a); });
  uint64_t deliveredAt = 0;
  {
    // The client lives in its own block so that it is gone before the replay starts.
    WebClient client;
    const uint64_t id = client.get(server.url("/hello"));
    for (auto end = Clock::now() + 10s; !deliveredAt && Clock::now() < end;) {
      recorded.runFrame();
      if (client.poll(id)) deliveredAt = recorded.time().frameCount;
      std::this_thread::sleep_for(2ms);
    }
  }
  ASSERT_NE(deliveredAt, 0u);
  // One arrival was heard, at the same frame as the poll that returned the answer.
  ASSERT_EQ(heard, (std::vector<Arrival>{{"web", 1, deliveredAt}}));

  Engine replay;
  replay.arrivals().setSchedule(heard);
  WebClient client;
  const uint64_t id = client.get(server.url("/hello"));
  std::this_thread::sleep_for(200ms);  // the answer is in long before its frame
  std::optional<WebResponse> r;
  // Polls after each frame, so an answer given too early would show up as a smaller frame count
  // below. The upper bound ends the loop if the answer never comes.
  while (!r && replay.time().frameCount < deliveredAt + kHeadlessAnswerFrames) {
    replay.runFrame();
    r = client.poll(id);
  }
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(replay.time().frameCount, deliveredAt);
  EXPECT_TRUE(r->ok) << r->error;
}

}  // namespace
}  // namespace engine
