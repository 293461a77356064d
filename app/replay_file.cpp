/*
 * Turns a recorded run into lines of text and back. ReplayWriter takes the header first, then the
 * inputs and arrivals ahead of the frame they belong to, and folds equal frames into one counted
 * line. parseReplay walks the text line by line: tokens splits a line, headerLine fills the header
 * up to the frames line, and inputLine and the frame tags build the runs after it. Both sides
 * share tags, quoting and digit counts, so they must change together.
 */
#include "app/replay_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>

namespace app {

namespace {

using engine::InputEvent;
using Kind = engine::InputEvent::Kind;

constexpr std::string_view kMagic = "commando-replay";
// Generous bounds on what a real session feeds; anything beyond is damage, not input.
constexpr std::size_t kMaxName = 64;
// The messages in inputLine and parseReplay spell out 1000, 16384, a million and 100000000, so
// they must change along with these bounds.
constexpr int kMaxFinger = 1000;
constexpr int kMaxScreen = 16384;
constexpr float kMaxCoordinate = 1e6f;
constexpr double kMaxStep = 1.0;
constexpr uint64_t kMaxRun = 100'000'000;

// ---- writing ----

std::string quote(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    // Unsigned, because where char is signed a byte from 0x80 up would be negative and be escaped
    // as a control byte. This way UTF-8 text goes through unchanged.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

template <class T>
std::string number(T v) {
  // Given no precision, to_chars writes the shortest text that from_chars reads back as the same
  // finite value, so steps and coordinates survive the round trip exactly. That text fits well
  // within 64 bytes.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string hex(uint64_t v) {
  char buf[20];
  // Padded to 16 digits because the reader refuses a hash or digest of any other length: 255
  // becomes 00000000000000ff.
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

std::string eventLine(const InputEvent& ev) {
  switch (ev.kind) {
    case Kind::BeginTouch:
      return (ev.down ? "tbp " : "tb ") + number(ev.x) + " " + number(ev.y);
    case Kind::PointerMotion:
      return "pm " + number(ev.x) + " " + number(ev.y);
    case Kind::MoveTouch:
      return "tm " + number(ev.id) + " " + number(ev.x) + " " + number(ev.y);
    case Kind::EndTouch:
      return "te " + number(ev.id);
    case Kind::PointerPosition:
      return "pp " + number(ev.x) + " " + number(ev.y);
    case Kind::PointerButton:
      return "pb " + number(ev.id) + (ev.down ? " 1" : " 0");
    case Kind::PointerCapture:
      return ev.down ? "pc 1" : "pc 0";
    case Kind::Key:
      return "k " + quote(ev.name) + (ev.down ? " 1" : " 0");
    case Kind::Axis:
      return "ax " + quote(ev.name) + " " + number(ev.x);
    case Kind::ClearAxis:
      return "axc " + quote(ev.name);
    case Kind::ScreenSize:
      return "ss " + number(ev.width) + " " + number(ev.height);
  }
  return "";
}

// ---- reading ----

// Splits a line into tokens; a token in double quotes may hold spaces and the escapes above.
bool tokens(std::string_view line, std::vector<std::string>& out, std::string& why) {
  // Only a space separates tokens; a tab or carriage return stays inside one. The line k "a b" 1
  // gives k, a b and 1, and two quotes with nothing between them give an empty token.
  out.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    std::string tok;
    if (line[i] != '"') {
      while (i < line.size() && line[i] != ' ')
        tok += line[i++];
      out.push_back(std::move(tok));
      continue;
    }
    ++i;
    bool closed = false;
    while (i < line.size()) {
      const char c = line[i++];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c != '\\') {
        tok += c;
        continue;
      }
      if (i >= line.size()) break;
      const char e = line[i++];
      if (e == '"' || e == '\\') {
        tok += e;
      } else if (e == 'x' && i + 2 <= line.size()) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(line.data() + i, line.data() + i + 2, v, 16);
        // from_chars stops at the first character that is no hex digit, so the end pointer is
        // tested too: \x4g reads 4 and stops one short.
        if (ec != std::errc() || p != line.data() + i + 2) {
          why = "a bad \\x escape";
          return false;
        }
        tok += static_cast<char>(v);
        i += 2;
      } else {
        why = "a bad escape in a quoted text";
        return false;
      }
    }
    if (!closed) {
      why = "a quoted text that does not end";
      return false;
    }
    if (i < line.size() && line[i] != ' ') {
      why = "text right after a closing quote";
      return false;
    }
    out.push_back(std::move(tok));
  }
  return true;
}

template <class T>
std::optional<T> whole(const std::string& s, T lo, T hi, int base = 10) {
  T v{};
  // Overflow sets ec, and text after the number leaves p short of the end, so 12x is refused, as
  // are an empty text and a leading space or plus sign.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

template <class T>
std::optional<T> real(const std::string& s, T lo, T hi) {
  T v{};
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars accepts nan and inf. NaN compares false with both bounds and would pass the range
  // test, so isfinite has to catch it.
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v) || v < lo || v > hi)
    return std::nullopt;
  return v;
}

// A stored float may be anything the player's file held, NaN included.
bool anyFloat(const std::string& s) {
  float v{};
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

std::optional<float> coordinate(const std::string& s) {
  return real<float>(s, -kMaxCoordinate, kMaxCoordinate);
}

std::optional<bool> flag(const std::string& s) {
  if (s == "0") return false;
  if (s == "1") return true;
  return std::nullopt;
}

bool name(const std::string& s) {
  return !s.empty() && s.size() <= kMaxName;
}

// An input line, or nullopt (with `why`) when the line is one but is bad; `isInput` false when
// the line is something else.
std::optional<InputEvent> inputLine(const std::vector<std::string>& t, bool& isInput,
                                    std::string& why) {
  // Stays true until no tag has matched, so an early return for bad fields makes parseReplay
  // report why instead of trying the frame tags.
  isInput = true;
  const std::string& k = t[0];
  const std::size_t n = t.size();
  InputEvent ev;
  auto bad = [&](const char* what) {
    why = what;
    return std::nullopt;
  };
  if (k == "tb" || k == "tbp" || k == "pp" || k == "pm") {
    if (n != 3) return bad("expected two coordinates");
    auto x = coordinate(t[1]), y = coordinate(t[2]);
    if (!x || !y) return bad("a coordinate is not a finite number within a million");
    ev.kind = k == "pp"   ? Kind::PointerPosition
              : k == "pm" ? Kind::PointerMotion
                          : Kind::BeginTouch;
    ev.down = k == "tbp";
    ev.x = *x;
    ev.y = *y;
    return ev;
  }
  if (k == "tm" || k == "te") {
    if (n != (k == "tm" ? 4u : 2u))
      return bad("expected a finger and, to move it, two coordinates");
    auto id = whole<int>(t[1], -1, kMaxFinger);
    if (!id) return bad("the finger is not a number from -1 to 1000");
    ev.kind = k == "tm" ? Kind::MoveTouch : Kind::EndTouch;
    ev.id = *id;
    if (k == "tm") {
      auto x = coordinate(t[2]), y = coordinate(t[3]);
      if (!x || !y) return bad("a coordinate is not a finite number within a million");
      ev.x = *x;
      ev.y = *y;
    }
    return ev;
  }
  if (k == "pb") {
    // The token count is tested before t[1] and t[2] are read, since a shorter line has no such
    // elements. The branches below rely on the same order.
    auto b = n == 3 ? whole<int>(t[1], 0, 15) : std::nullopt;
    auto d = n == 3 ? flag(t[2]) : std::nullopt;
    if (!b || !d) return bad("expected a button from 0 to 15 and 0 or 1");
    ev.kind = Kind::PointerButton;
    ev.id = *b;
    ev.down = *d;
    return ev;
  }
  if (k == "pc") {
    auto d = n == 2 ? flag(t[1]) : std::nullopt;
    if (!d) return bad("expected 0 or 1");
    ev.kind = Kind::PointerCapture;
    ev.down = *d;
    return ev;
  }
  if (k == "k") {
    auto d = n == 3 ? flag(t[2]) : std::nullopt;
    if (!d || !name(t[1])) return bad("expected a key name of 1 to 64 bytes and 0 or 1");
    ev.kind = Kind::Key;
    ev.name = t[1];
    ev.down = *d;
    return ev;
  }
  if (k == "ax") {
    auto v = n == 3 ? real<float>(t[2], -1e6f, 1e6f) : std::nullopt;
    if (!v || !name(t[1])) return bad("expected an axis name and a finite value");
    ev.kind = Kind::Axis;
    ev.name = t[1];
    ev.x = *v;
    return ev;
  }
  if (k == "axc") {
    if (n != 2 || !name(t[1])) return bad("expected an axis name");
    ev.kind = Kind::ClearAxis;
    ev.name = t[1];
    return ev;
  }
  if (k == "ss") {
    auto w = n == 3 ? whole<int>(t[1], 1, kMaxScreen) : std::nullopt;
    auto h = n == 3 ? whole<int>(t[2], 1, kMaxScreen) : std::nullopt;
    if (!w || !h) return bad("expected a width and a height from 1 to 16384");
    ev.kind = Kind::ScreenSize;
    ev.width = *w;
    ev.height = *h;
    return ev;
  }
  isInput = false;
  return std::nullopt;
}

bool headerLine(const std::vector<std::string>& t, ReplayHeader& h, std::string& why) {
  const std::string& k = t[0];
  const std::size_t n = t.size();
  // A known tag with the wrong number of tokens matches no branch and ends as "not a header line".
  // A repeated version, seed, run, start or autoplay line replaces the earlier one, while content
  // and pref lines add up.
  if (k == "version" && n == 2) {
    h.version = t[1];
  } else if (k == "content" && n == 3) {
    auto v = whole<uint64_t>(t[2], 0, std::numeric_limits<uint64_t>::max(), 16);
    if (!v || t[2].size() != 16 || !name(t[1])) {
      why = "expected a file name and 16 hexadecimal digits";
      return false;
    }
    h.content.emplace_back(t[1], *v);
  } else if (k == "seed" && n == 2) {
    auto v = whole<uint64_t>(t[1], 0, std::numeric_limits<uint64_t>::max());
    if (!v) {
      why = "the seed is not a whole number";
      return false;
    }
    h.seed = *v;
  } else if (k == "run" && n == 2) {
    if (t[1] != "headless" && t[1] != "window" && t[1] != "browser") {
      why = "the run is not headless, window or browser";
      return false;
    }
    h.run = t[1];
  } else if (k == "start" && (n == 2 || n == 3)) {
    // Both are reset so that the last start line decides alone: start level 3 followed by start
    // menu leaves level 0.
    h.level = 0;
    h.skipIntro = false;
    if (n == 3 && t[1] == "level") {
      auto v = whole<int>(t[2], 1, 10000);
      if (!v) {
        why = "the level is not a number from 1";
        return false;
      }
      h.level = *v;
    } else if (n == 2 && (t[1] == "menu" || t[1] == "intro")) {
      h.skipIntro = t[1] == "menu";
    } else {
      why = "expected start intro, start menu or start level N";
      return false;
    }
  } else if (k == "autoplay" && n == 3) {
    auto a = whole<int>(t[2], 1, 1000);
    if (!a || t[1].size() > 256) {
      why = "expected the levels and attempts from 1 to 1000";
      return false;
    }
    h.autoplay = true;
    h.levels = t[1];
    h.attempts = *a;
  } else if (k == "pref" && n == 4) {
    if (t[1] != "int" && t[1] != "float" && t[1] != "text") {
      why = "a preference kind other than int, float or text";
      return false;
    }
    // The value is kept as text; parsing it here only proves that it has the form its kind needs.
    // An int of 1.5 is refused, a float of nan is accepted.
    if ((t[1] == "int" && !whole<int32_t>(t[3], INT32_MIN, INT32_MAX)) ||
        (t[1] == "float" && !anyFloat(t[3]))) {
      why = "the preference's value is not a " + t[1];
      return false;
    }
    if (t[2].empty() || t[2].size() > 256 || t[3].size() > 65536) {
      why = "a preference key of 1 to 256 bytes, a value of at most 64 KiB";
      return false;
    }
    h.prefs.push_back({t[1], t[2], t[3]});
  } else {
    why = "not a header line";
    return false;
  }
  return true;
}

}  // namespace

uint64_t hashBytes(std::string_view bytes) {
  // The start value is also the hash of empty input. The multiplication is meant to wrap at 64
  // bits, and bytes are read as unsigned so that those from 0x80 up do not sign-extend before the
  // xor.
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes)
    h = (h ^ c) * 1099511628211ull;
  return h;
}

bool readFileBytes(const std::string& path, std::string& out, std::size_t limit) {
  // Opened at the end so that tellg gives the size, which is tested against limit before out
  // grows. Binary mode keeps the bytes as stored, which the content hashes depend on.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<std::size_t>(size) > limit) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(out.data(), size));
}

bool parseReplay(std::string_view text, ReplayFile& out, std::string& error) {
  // After a failure out still holds what was read before the bad line, so it is a whole replay
  // only when true is returned.
  out = ReplayFile{};
  enum class Part { Magic, Header, Frames, Ended } part = Part::Magic;
  std::size_t lineNo = 0;
  std::size_t pos = 0;
  std::vector<std::string> t;
  std::vector<InputEvent> pending;
  std::vector<engine::Arrival> arriving;
  double step = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  auto addFrames = [&](uint64_t count) {
    for (engine::Arrival& a : arriving) {
      // Arrivals stand before the line of the frame they came in, and frameCount does not include
      // that frame yet: after 10 frames the next arrivals get frame 11, even if the line covers a
      // longer run.
      a.frame = out.frameCount + 1;
      out.arrivals.push_back(std::move(a));
    }
    out.frames.push_back({step, std::move(pending), count});
    out.frameCount += count;
    // A moved-from vector has unspecified content, so it is emptied before it collects the next
    // frame's input.
    pending.clear();
    arriving.clear();
  };
  while (pos < text.size()) {
    ++lineNo;
    const std::size_t eol = text.find('\n', pos);
    // A cut inside a line can leave text that still parses, such as "= 12" from "= 120", so the
    // last line needs its line break too.
    if (eol == std::string_view::npos) return fail("the file ends inside a line (cut short?)");
    const std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    if (line.size() > 70000) return fail("a line longer than 70000 bytes");
    std::string why;
    if (!tokens(line, t, why)) return fail(why);
    if (t.empty()) return fail("an empty line");
    const std::string& k = t[0];
    if (part == Part::Ended) return fail("a line after the end line");
    if (part == Part::Magic) {
      if (k != kMagic || t.size() != 2) return fail("not a replay file (no commando-replay line)");
      if (t[1] != std::to_string(kReplayFormat))
        return fail("replay format " + t[1] + ", this build reads format " +
                    std::to_string(kReplayFormat));
      part = Part::Header;
      continue;
    }
    if (part == Part::Header) {
      if (k == "frames" && t.size() == 1) {
        if (out.header.version.empty()) return fail("the header has no version line");
        part = Part::Frames;
        continue;
      }
      if (!headerLine(t, out.header, why)) return fail(why + ": " + k);
      continue;
    }
    bool isInput = false;
    if (std::optional<InputEvent> ev = inputLine(t, isInput, why)) {
      if (pending.size() >= 10000) return fail("more than 10000 inputs before one frame");
      pending.push_back(std::move(*ev));
      continue;
    }
    if (isInput) return fail(why + ": " + std::string(line.substr(0, 80)));
    if (k == "~" && t.size() == 2) {
      auto s = real<double>(t[1], 0.0, kMaxStep);
      // The range given to real includes 0, so the second test refuses it; a step of 0 stands for
      // no step read yet.
      if (!s || *s <= 0) return fail("the step is not a number of seconds above 0, at most 1");
      step = *s;
      addFrames(1);
    } else if (k == "=" && t.size() == 2) {
      auto count = whole<uint64_t>(t[1], 1, kMaxRun);
      if (!count) return fail("the frame count is not a number from 1 to 100000000");
      if (step <= 0) return fail("frames before any step");
      if (out.frameCount + *count > kMaxRun) return fail("more than 100000000 frames");
      addFrames(*count);
    } else if (k == "a" && t.size() == 3 && (t[1] == "load" || t[1] == "web")) {
      auto seq = whole<uint64_t>(t[2], 1, kMaxRun);
      if (!seq) return fail("the arrival's number is not a number from 1");
      arriving.push_back({t[1], *seq, 0});
    } else if (k == "c" && t.size() == 2) {
      auto d = t[1].size() == 16
                   ? whole<uint64_t>(t[1], 0, std::numeric_limits<uint64_t>::max(), 16)
                   : std::nullopt;
      if (!d) return fail("a digest is 16 hexadecimal digits");
      out.checks.push_back({out.frameCount, *d});
    } else if (k == "watch" && t.size() == 2) {
      auto f = whole<uint64_t>(t[1], 0, kMaxRun);
      if (!f) return fail("the frame to watch from is not a frame number");
      out.watchFrom = *f;
    } else if (k == "end" && t.size() == 3) {
      auto f = whole<uint64_t>(t[1], 0, kMaxRun);
      auto d = t[2].size() == 16
                   ? whole<uint64_t>(t[2], 0, std::numeric_limits<uint64_t>::max(), 16)
                   : std::nullopt;
      if (!f || !d) return fail("expected end FRAMES DIGEST");
      // Catches a file that lost or gained whole frame lines, even when the lines that remain are
      // good.
      if (*f != out.frameCount)
        return fail("the end line counts " + t[1] + " frames, the file holds " +
                    std::to_string(out.frameCount));
      if (!pending.empty() || !arriving.empty())
        return fail("input or arrivals after the last frame");
      if (out.watchFrom > out.frameCount) return fail("the frame to watch from is past the end");
      // After a successful read checks is therefore never empty, and its last entry is the end of
      // the run.
      out.checks.push_back({out.frameCount, *d});
      part = Part::Ended;
    } else {
      return fail("not a frame line: " + std::string(line.substr(0, 80)));
    }
  }
  ++lineNo;
  if (part != Part::Ended) return fail("the file ends before its end line (cut short?)");
  return true;
}

void ReplayWriter::header(const ReplayHeader& h) {
  out_ += std::string(kMagic) + " " + std::to_string(kReplayFormat) + "\n";
  out_ += "version " + quote(h.version) + "\n";
  for (const auto& [file, hash] : h.content)
    out_ += "content " + quote(file) + " " + hex(hash) + "\n";
  out_ += "seed " + std::to_string(h.seed) + "\n";
  out_ += "run " + h.run + "\n";
  // A level above 0 wins over skipIntro, which is then not written and reads back as false.
  out_ += h.level > 0 ? "start level " + std::to_string(h.level) + "\n"
                      : std::string(h.skipIntro ? "start menu\n" : "start intro\n");
  if (h.autoplay) out_ += "autoplay " + quote(h.levels) + " " + std::to_string(h.attempts) + "\n";
  for (const ReplayPref& p : h.prefs)
    out_ += "pref " + p.kind + " " + quote(p.key) + " " + quote(p.value) + "\n";
  out_ += "frames\n";
}

void ReplayWriter::input(const engine::InputEvent& ev) {
  pendingLines_ += eventLine(ev) + "\n";
}

void ReplayWriter::arrival(const engine::Arrival& a) {
  pendingLines_ += "a " + a.kind + " " + std::to_string(a.seq) + "\n";
}

// Leaves run_ as it is, so that ending can show the open run without closing it; flushRun is the
// one that resets it.
std::string ReplayWriter::runLine() const {
  return run_ > 0 ? "= " + std::to_string(run_) + "\n" : std::string();
}

void ReplayWriter::flushRun() {
  out_ += runLine();
  run_ = 0;
}

// A frame at the same step with nothing pending only raises run_. Steps 0.5, 0.5, 0.5, 0.25 give
// the lines "~ 0.5", "= 2" and "~ 0.25", the last frame forcing out the run. step_ starts at -1,
// which no real step equals, so the first frame writes its step.
void ReplayWriter::frame(double step) {
  ++frames_;
  if (step == step_ && pendingLines_.empty()) {
    ++run_;
    return;
  }
  // The run covers earlier frames, so it goes before the pending lines, which parseReplay gives to
  // the next frame line.
  flushRun();
  out_ += pendingLines_;
  pendingLines_.clear();
  if (step == step_) {
    // The reader still knows this step, so the frame opens a new "=" run. Later frames can join
    // it, because input is fed only before a run's first frame.
    ++run_;
    return;
  }
  step_ = step;
  out_ += "~ " + number(step) + "\n";
}

void ReplayWriter::check(uint64_t digest) {
  // The reader dates a digest by the frames on the lines above it, so the open run must be written
  // first. Pending input stays back for the next frame.
  flushRun();
  out_ += "c " + hex(digest) + "\n";
}

// Once the header is written, text() followed by this is a complete file. frames_ already counts
// the open run, so it equals what parseReplay adds up from the lines. Input still pending is left
// out, as the reader refuses input after the last frame.
std::string ReplayWriter::ending(uint64_t digest, uint64_t watchFrom) const {
  std::string tail = runLine();
  if (watchFrom > 0) tail += "watch " + std::to_string(watchFrom) + "\n";
  return tail + "end " + std::to_string(frames_) + " " + hex(digest) + "\n";
}

}  // namespace app
