/*
 * Checks that trace events can be counted without being stored. A watch on an event name and its
 * filters keeps a running total as events are emitted, and count answers from it once keeping
 * events is switched off. Watches must therefore be set before the events they cover are lost;
 * watchTraceCounts sets them from the text of a scenario. The other tests cover which observers
 * cause events to be built and how a count condition is parsed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/trace_count.h"

using namespace engine;

namespace {

// A trace that keeps nothing still answers every count a scenario asks for, over the whole run.
TEST(TraceCount, WatchedCountsHoldOverAWholeRunWithoutKeptEvents) {
  Engine e;
  const std::string text =
      "until trace sound clip=shot count >= 3 within 1\n"
      "expect trace sound clip=shot mode=play count == 3\n"
      "expect trace log count == 1\n";
  // The order matters: the watches are in place before keeping is switched off and before the
  // first event, so the log event emitted ahead of the runner is still counted.
  watchTraceCounts(e.trace(), text);
  e.trace().setKeepEvents(false);
  e.trace().emit("log", {TraceField("text", "before the first frame")});
  ScenarioRunner r(e);
  int frame = 0;
  // Replaces the runner's frame, so events appear as frames pass. The first three frames each emit
  // one shot, which ends the until step at 3, and the extra step sound in every frame proves that
  // the clip filter is applied.
  r.setFrameFunction([&] {
    e.runFrame(ScenarioRunner::kFrameSeconds);
    if (++frame <= 3) e.trace().emit("sound", {{"clip", "shot"}, {"mode", "play"}});
    e.trace().emit("sound", {{"clip", "step"}, {"mode", "play"}});
  });
  std::ostringstream report;
  EXPECT_TRUE(r.runText(text, "s", report)) << report.str();
  EXPECT_TRUE(e.trace().events().empty());

  std::ostringstream again;
  // The same name and filter were watched for the first script, so the total of 3 is still known.
  // The step fails on the comparison 3 == 2, not for want of a count.
  EXPECT_FALSE(r.runText("expect trace sound clip=shot count == 2\n", "t", again));
  EXPECT_NE(again.str().find("count of trace sound clip=shot"), std::string::npos) << again.str();
}

TEST(TraceCount, WatchStartsFromTheKeptEventsAndClearResetsIt) {
  Engine e;
  e.trace().emit("sound", {{"clip", "shot"}});
  e.trace().emit("sound", {{"clip", "step"}});
  // A new watch first counts the kept events: one of the two has clip=shot. The shot emitted after
  // keeping is switched off brings it to 2.
  e.trace().watch("sound", {{"clip", "shot"}});
  e.trace().watch("sound", {{"clip", "shot"}});  // the same watch, not a second one
  e.trace().setKeepEvents(false);
  e.trace().emit("sound", {{"clip", "shot"}});
  EXPECT_EQ(e.trace().count("sound", {{"clip", "shot"}}), 2u);
  e.trace().clear();
  // clear sets the total to zero but leaves the watch in place; without a watch this count would
  // be an error, as events are not kept.
  EXPECT_EQ(e.trace().count("sound", {{"clip", "shot"}}), 0u);
}

// Emitters skip building events nobody would see; each observer alone must still get them.
TEST(TraceCount, EveryObserverAloneStillGetsTheEvents) {
  enum Observer { kNone, kKept, kWatch, kEcho, kFile };
  for (Observer o : {kNone, kKept, kWatch, kEcho, kFile}) {
    SCOPED_TRACE(o);
    Engine e;
    Trace& t = e.trace();
    t.setKeepEvents(o == kKept);
    int echoed = 0;
    if (o == kWatch) t.watch("sound");
    if (o == kEcho) t.setEcho([&](const TraceEvent&) { ++echoed; });
    const std::string path = ::testing::TempDir() + "observed.trace";
    if (o == kFile) {
      ASSERT_TRUE(t.openFile(path));
    }
    // With no observer at all observed() must be false, which is what lets emitters skip the work.
    EXPECT_EQ(t.observed(), o != kNone);
    // Both forms of emit are used, the braced list and the vector, so each observer must see two
    // events.
    t.emit("sound", {{"clip", "shot"}});
    t.emit("sound", std::vector<TraceField>{{"clip", "step"}});
    // The file is closed before it is read back, so that both lines have been written out.
    t.closeFile();
    if (o == kKept) {
      EXPECT_EQ(t.events().size(), 2u);
    }
    if (o == kWatch) {
      EXPECT_EQ(t.count("sound"), 2u);
    }
    if (o == kEcho) {
      EXPECT_EQ(echoed, 2);
    }
    if (o == kFile) {
      std::ifstream in(path);
      std::string line;
      int lines = 0;
      while (std::getline(in, line))
        ++lines;
      EXPECT_EQ(lines, 2);
    }
  }
}

TEST(TraceCount, UnwatchedCountWithoutKeptEventsIsAnError) {
  Engine e;
  e.trace().setKeepEvents(false);
  // Throwing from the handler turns the failed assertion into something EXPECT_THROW can catch.
  // The old handler is put back so that later tests are not affected.
  AssertHandler old =
      setAssertHandler([](const char*, int, const std::string& m) { throw std::logic_error(m); });
  EXPECT_THROW(e.trace().count("sound"), std::logic_error);
  setAssertHandler(old);
}

TEST(TraceCount, ParsesOnlyTheConditionForm) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    size_t filters;
  };
  // The form is an event name, any number of key=value filters, then the word count, an operator
  // and a value. A filter without "=", a missing value or another word in place of count is
  // refused.
  const Case cases[] = {
      {{"log", "count", ">=", "1"}, true, 0},
      {{"sound", "clip=a", "mode=play", "count", "==", "2"}, true, 2},
      {{"sound", "clip", "count", "==", "2"}, false, 0},
      {{"sound", "count", "=="}, false, 0},
      {{"sound", "clip=a", "total", "==", "2"}, false, 0},
  };
  for (const auto& c : cases) {
    TraceCountQuery q;
    EXPECT_EQ(parseTraceCount(c.args, q), c.ok) << c.args[0] << " " << c.args[1];
    if (c.ok) {
      EXPECT_EQ(q.filters.size(), c.filters);
    }
  }
}

}  // namespace
