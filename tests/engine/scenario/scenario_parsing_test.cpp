// What a scenario line means: its tokens, where a comment starts, which numbers a step takes,
// and which files are read at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/platform/prefs_store.h"
#include "engine/scenario/numbers.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/tokens.h"
#include "tests/engine/platform/temp_dir.h"

using namespace engine;

namespace {

// A `#` starts a comment only when it stands as a token alone, so tags such as `#Soldier` stay
// usable. Text glued to a closing quote joins the same token, which is why `"q"#` gives `q#`. A
// trailing carriage return is dropped.
TEST(ScenarioTokens, CommentsStartOnlyAtAWordOfTheirOwn) {
  struct Case {
    const char* line;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"field #Soldier TerroristAI.isAlerted == true",
       {"field", "#Soldier", "TerroristAI.isAlerted", "==", "true"}},
      {"# a whole-line comment", {}},
      {"#", {}},
      {"   #\tindented", {}},
      {"wait 1 # a minute of nothing", {"wait", "1"}},
      {"wait 1 #", {"wait", "1"}},
      {"#Tag[2] stays", {"#Tag[2]", "stays"}},
      {"text a#b == \"x # y\"", {"text", "a#b", "==", "x # y"}},
      {"expect \"q\"# glued", {"expect", "q#", "glued"}},
      {"a\t\"b c\"\r", {"a", "b c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> out;
    std::string error;
    ASSERT_TRUE(tokenizeLine(c.line, out, error)) << error;
    EXPECT_EQ(out, c.tokens);
  }
  std::vector<std::string> out;
  std::string error;
  EXPECT_FALSE(tokenizeLine("call \"open", out, error));
  EXPECT_EQ(error, "unterminated quote");
}

TEST(ScenarioNumbers, OnlyFiniteDecimalsWithinTheRange) {
  for (const char* good : {"0", "1.5", "-2", "+3", "1e3", "2.5E-1"})
    EXPECT_TRUE(scenarioNumber(good)) << good;
  for (const char* bad : {"", "nan", "NaN", "inf", "-inf", "1e400", "0x10", " 1", "1 ", "1.5s",
                          "--1", "+-1", "infinity"})
    EXPECT_FALSE(scenarioNumber(bad)) << bad;
  // Finite as a double but far beyond the largest float, so it is refused and does not become
  // infinity.
  EXPECT_FALSE(scenarioFloat("1e300"));
  EXPECT_EQ(scenarioInteger("2147483647", INT32_MIN, INT32_MAX), 2147483647);
  // 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits. `1.0` and `1e3` are refused
  // although their values are whole.
  for (const char* bad : {"4294967297", "2147483648", "-2147483649", "1.0", "1e3", ""})
    EXPECT_FALSE(scenarioInteger(bad, INT32_MIN, INT32_MAX)) << bad;
}

struct ScenarioSteps : ::testing::Test {
  Engine e;
  void SetUp() override { installMemoryPrefs(e); }
  // Replaces `report` with the output of this run alone, so nothing from an earlier run can
  // satisfy a check.
  bool run(const std::string& text, ScenarioRunner& r, std::string& report) {
    std::ostringstream out;
    const bool ok = r.runText(text, "t.scn", out);
    report = out.str();
    return ok;
  }
};

TEST_F(ScenarioSteps, BadNumbersFailTheLineAsBadInputWithoutRunningIt) {
  ScenarioRunner r(e);
  for (const char* line :
       {"wait nan", "wait inf", "wait -1", "wait 1e300", "wait 86401", "frames 99999999999",
        "frames -1", "prefs int K 4294967297", "prefs int K 1.5", "prefs float K 1e300",
        "prefs float K nan", "until scene 0 within nan", "screen 0 10", "screen 10 99999999999",
        "touch begin nan 3", "seed 1e3", "jump high", "call \"open"}) {
    SCOPED_TRACE(line);
    const uint64_t frame = e.time().frameCount;
    std::string report;
    EXPECT_FALSE(run(std::string("frames 1\n") + line + "\n", r, report));
    EXPECT_TRUE(r.badInput());
    EXPECT_NE(report.find("t.scn:2: step failed: " + std::string(line)), std::string::npos)
        << report;
    EXPECT_EQ(e.time().frameCount, frame + 1) << "only the first line ran";
    EXPECT_FALSE(PrefsStore::hasKey("K"));
  }
  std::string report;
  // Both values sit at the edge: the smallest 32-bit integer, and a float just inside the finite
  // range.
  EXPECT_TRUE(run("prefs int K -2147483648\nprefs float K -3.4e38\nwait 0.5\n", r, report))
      << report;
  EXPECT_FALSE(run("expect prefs int K == 3\n", r, report));
  EXPECT_FALSE(r.badInput()) << "a condition that does not hold is no bad input";
}

TEST_F(ScenarioSteps, OnlyRegularFilesUpToTheCapAreRead) {
  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string fifo = dir.file("fifo.scn");
  // Opening a FIFO to read normally blocks until a writer appears, and none ever does here, so a
  // runner that simply opened it would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = dir.file("big.scn");
  {
    std::ofstream out(big);
    // One byte over the cap, and nothing but empty lines, so size is the only ground for refusing
    // it.
    out << std::string(ScenarioRunner::kMaxFileBytes + 1, '\n');
  }
  const std::string fine = dir.file("fine.scn");
  {
    // The inner scope closes the stream, so the contents are written out before the runner reads
    // the file.
    std::ofstream out(fine);
    out << "# nothing but a comment\nframes 1\n";
  }
  ScenarioRunner r(e);
  // `/dev/zero` never ends, and `dir.file("")` names the folder itself.
  for (const std::string& path :
       {std::string("/dev/zero"), fifo, dir.file(""), big, dir.file("missing.scn")}) {
    SCOPED_TRACE(path);
    std::ostringstream report;
    EXPECT_FALSE(r.runFile(path, report));
    EXPECT_TRUE(r.badInput());
    // `rfind` from position 0 matches only at the start, so the report has to begin with the path.
    EXPECT_EQ(report.str().rfind(path + ": ", 0), 0u) << report.str();
  }
  std::ostringstream report;
  EXPECT_TRUE(r.runFile(fine, report)) << report.str();
}

}  // namespace
