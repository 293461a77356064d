/*
 * Turns a finished or stopped CampaignReport into text lines, a JSON document and an exit status.
 * Both writers go through the attempts in order and then take their sums from totalsOf, so the
 * text and the JSON count alike. The number of levels completed comes from completedLevels, not
 * from the attempts won. Nothing is kept between calls, and the report is only read.
 */
#include "app/autoplay/attempt_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

namespace app::autoplay {

namespace {

// Summaries are read by people and compared between runs: a tenth or a hundredth is enough.
// Divided rather than multiplied, so 17.4 prints as 17.4.
double rounded(double v, double perUnit) {
  // `perUnit` is the number of steps in one unit: 17.44 with 10 becomes round(174.4) / 10 = 17.4.
  return std::round(v * perUnit) / perUnit;
}

std::string fixed(double v, int decimals) {
  char buf[64];
  // snprintf cuts a text that would overrun the buffer and still ends it with a null.
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

struct Totals {
  int won = 0, lost = 0, stuck = 0;
  double gameSeconds = 0, realSeconds = 0;
  int shots = 0, hits = 0, headShots = 0, grenades = 0;
};

Totals totalsOf(const CampaignReport& r) {
  Totals t;
  // The conditional yields the counter itself, so the increment lands on the one chosen. Whatever
  // is neither Won nor Lost counts as stuck, which keeps the three adding up to the number of
  // attempts.
  for (const AttemptRecord& a : r.attempts) {
    (a.result == AttemptResult::Won ? t.won : a.result == AttemptResult::Lost ? t.lost : t.stuck)++;
    // Unrounded seconds are summed, so a printed total can differ from the sum of the printed
    // lines: two attempts of 0.04 s show 0.0 each and 0.1 together.
    t.gameSeconds += a.gameSeconds;
    t.realSeconds += a.realSeconds;
    t.shots += a.shots;
    t.hits += a.hits;
    t.headShots += a.headShots;
    t.grenades += a.grenades;
  }
  return t;
}

}  // namespace

const char* resultName(AttemptResult r) {
  switch (r) {
    case AttemptResult::Won:
      return "won";
    case AttemptResult::Lost:
      return "lost";
    case AttemptResult::Stuck:
      return "stuck";
  }
  return "?";
}

// Order and duplicates don't matter, and with no chosen levels the answer is true.
bool CampaignReport::allCompleted() const {
  return std::all_of(chosenLevels.begin(), chosenLevels.end(), [&](int l) {
    return std::find(completedLevels.begin(), completedLevels.end(), l) != completedLevels.end();
  });
}

bool CampaignReport::anyStuck() const {
  return std::any_of(attempts.begin(), attempts.end(),
                     [](const AttemptRecord& a) { return a.result == AttemptResult::Stuck; });
}

// A stop reason alone gives 1, even with every level completed. So does a stuck attempt at a level
// that was won later.
int CampaignReport::exitStatus() const {
  return allCompleted() && !anyStuck() && stopReason.empty() ? 0 : 1;
}

double accuracy(int shots, int hits) {
  // The cast comes before the division, or 3 hits in 4 shots would give 0 instead of 0.75. The
  // result is not capped at 1.
  return shots > 0 ? static_cast<double>(hits) / shots : 0.0;
}

void writeSummaryText(const CampaignReport& r, std::ostream& out) {
  for (const AttemptRecord& a : r.attempts) {
    out << "level " << a.level << "  " << resultName(a.result) << "  game "
        << fixed(a.gameSeconds, 1) << " s  real " << fixed(a.realSeconds, 2) << " s  shots "
        << a.shots << "  hits " << a.hits << "  head shots " << a.headShots << "  accuracy "
        << fixed(100.0 * accuracy(a.shots, a.hits), 0) << "%  health " << fixed(a.healthLeft, 1)
        << "  grenades " << a.grenades;
    if (!a.where.empty()) out << "  (" << a.where << ")";
    if (!a.replay.empty()) out << "  replay " << a.replay;
    out << "\n";
  }
  // Total accuracy is taken from the sums, not averaged: 1 of 1 and 1 of 9 give 2 of 10, 20%.
  const Totals t = totalsOf(r);
  out << "total: " << r.completedLevels.size() << " of " << r.chosenLevels.size()
      << " levels completed in " << r.attempts.size() << " attempts (" << t.won << " won, "
      << t.lost << " lost, " << t.stuck << " stuck)  game " << fixed(t.gameSeconds, 1)
      << " s  real " << fixed(t.realSeconds, 2) << " s  shots " << t.shots << "  hits " << t.hits
      << "  head shots " << t.headShots << "  accuracy "
      << fixed(100.0 * accuracy(t.shots, t.hits), 0) << "%  grenades " << t.grenades << "\n";
  if (!r.stopReason.empty()) out << "stopped: " << r.stopReason << "\n";
}

std::string summaryJson(const CampaignReport& r) {
  using nlohmann::json;
  json attempts = json::array();
  for (const AttemptRecord& a : r.attempts) {
    json j = {{"level", a.level},
              {"result", resultName(a.result)},
              {"gameSeconds", rounded(a.gameSeconds, 10)},
              {"realSeconds", rounded(a.realSeconds, 100)},
              {"shots", a.shots},
              {"hits", a.hits},
              {"headShots", a.headShots},
              {"healthLeft", rounded(a.healthLeft, 10)},
              {"grenades", a.grenades}};
    // Empty texts leave their key out, so a reader of the JSON must allow for its absence.
    if (!a.where.empty()) j["where"] = a.where;
    if (!a.replay.empty()) j["replay"] = a.replay;
    attempts.push_back(std::move(j));
  }
  const Totals t = totalsOf(r);
  json totals = {{"levelsChosen", r.chosenLevels.size()},
                 {"levelsCompleted", r.completedLevels.size()},
                 {"attempts", r.attempts.size()},
                 {"won", t.won},
                 {"lost", t.lost},
                 {"stuck", t.stuck},
                 {"gameSeconds", rounded(t.gameSeconds, 10)},
                 {"realSeconds", rounded(t.realSeconds, 100)},
                 {"shots", t.shots},
                 {"hits", t.hits},
                 {"headShots", t.headShots},
                 {"accuracy", rounded(accuracy(t.shots, t.hits), 1000)},
                 {"grenades", t.grenades}};
  json root = {{"attempts", attempts}, {"totals", totals}};
  if (!r.stopReason.empty()) root["stopped"] = r.stopReason;
  // dump throws on a string that is not valid UTF-8, which goes for `where`, `replay` and the stop
  // reason.
  return root.dump(2) + "\n";
}

bool writeSummaryFile(const CampaignReport& r, const std::string& path, std::string& error) {
  // Opening empties an existing file, so an earlier summary is lost even if the write then fails.
  std::ofstream f(path, std::ios::trunc);
  if (f) f << summaryJson(r);
  // Only closing shows that the bytes went out (a full disk takes them into its buffer first).
  f.close();
  // The stream's failure state lasts, so this one test covers opening, writing and closing.
  if (!f) {
    error = "cannot write the summary to " + path;
    return false;
  }
  return true;
}

}  // namespace app::autoplay
