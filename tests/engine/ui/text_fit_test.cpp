// Texts broken into lines with the real UI font, and the layout check that reports texts that do
// not fit and buttons that something lies over.
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/layout_check.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

TEST(TextLayoutTest, BreaksBetweenWordsAtTheWidthAndSplitsWordsWiderThanALine) {
  const Font& font = Font::ui();
  ASSERT_TRUE(font.loaded()) << font.error();
  const float px = 20.f;
  // The font is proportional: a row of i is much narrower than one of W.
  EXPECT_LT(font.width("iiii", px) * 2.f, font.width("WWWW", px));
  const float word = font.width("spread", px);
  struct Case {
    const char* text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
  } cases[] = {
      {"wide spread", word * 3.f, true, {"wide spread"}},
      {"wide spread", word * 1.2f, true, {"wide", "spread"}},
      {"wide spread", word * 1.2f, false, {"wide spread"}},
      {"one\ntwo", word * 5.f, true, {"one", "two"}},
      {"", word, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TextBlock b = layoutText(c.text, px, c.width, c.wrap, font);
    std::vector<std::string> got;
    for (const TextLine& l : b.lines)
      got.push_back(l.text);
    EXPECT_EQ(got, c.lines);
    EXPECT_FLOAT_EQ(b.height, static_cast<float>(c.lines.size()) * px);
  }
  // A word wider than the line fills each line before going on to the next.
  const TextBlock b = layoutText("spreadspread", px, word * 1.2f, true, font);
  ASSERT_EQ(b.lines.size(), 2u);
  EXPECT_EQ(b.lines[0].text + b.lines[1].text, "spreadspread");
  EXPECT_LE(b.lines[0].width, word * 1.2f + 0.5f);
  EXPECT_GT(font.width(b.lines[0].text + b.lines[1].text.substr(0, 1), px), word * 1.2f);
}

TEST(TextLayoutTest, Utf8LettersMeasureAsOneGlyphAndBadBytesDoNotStopTheText) {
  const Font& font = Font::ui();
  EXPECT_NEAR(font.width("\xC3\xA9", 20.f), font.width("e", 20.f), 1.f);  // é
  size_t i = 0;
  EXPECT_EQ(nextCodePoint("\xC3", i), U'\xFFFD');
  EXPECT_EQ(i, 1u);
  EXPECT_GT(font.width("a\xFF"
                       "b",
                       20.f),
            font.width("ab", 20.f));
}

struct LayoutCheckFixture : UiFixture {
  Text* text(const std::string& name, Vec2 size, const std::string& value, bool wrap) {
    GameObject o = widget(name, canvas, {0.5f, 0.2f}, {0, 0}, size);
    auto* t = o.addComponent<Text>();
    t->text = value;
    t->fontSize = 30;
    t->wrap = wrap;
    return t;
  }
  bool reports(const std::vector<std::string>& problems, const std::string& what) {
    for (const auto& p : problems)
      if (p.find(what) != std::string::npos) return true;
    return false;
  }
};

TEST_F(LayoutCheckFixture, ReportsTextsThatDoNotFitAndCoveredButtons) {
  in.setScreenSize(1920, 1080);
  const std::string notice = "Not enough cash! Play a level or watch a video to earn more.";
  text("Fits", {1000, 100}, notice, true);
  text("TooWide", {400, 200}, notice, false);
  text("TooTall", {400, 40}, notice, true);
  Button* free = button("Free", canvas, {0.2f, 0.8f});
  Button* covered = button("Covered", canvas, {0.8f, 0.8f});
  // A box drawn over half of the button takes the clicks there.
  widget("Box", canvas, {0.8f, 0.8f}, {60, 0}, {200, 200}).addComponent<Image>();
  e.runFrame();
  const auto problems = checkLayout(e);
  EXPECT_FALSE(reports(problems, "Canvas/Fits")) << problems.size();
  EXPECT_TRUE(reports(problems, "Canvas/TooWide: text"));
  EXPECT_TRUE(reports(problems, "Canvas/TooTall: text"));
  EXPECT_FALSE(reports(problems, free->gameObject().path() + ":"));
  EXPECT_TRUE(reports(problems, covered->gameObject().path() + ": covered by Canvas/Box"));
  // Over a modal panel it is the panel's job.
  EXPECT_FALSE(reports(checkLayout(e, {"Canvas/Box"}), "Canvas/Covered:"));
}

}  // namespace
}  // namespace uitest
