/*
 * Registers the built-in steps and conditions on a ScenarioRunner as handlers that act on the
 * engine through the ScenarioContext. Steps return whether they succeeded; conditions return
 * Holds, NotYet or Error, and the until step runs frames for as long as the answer is NotYet.
 * Handlers explain a failure in ctx.expected and ctx.found, and malformed words go through
 * usage(). Conditions that compare values turn them into text and pass them to judge(), which
 * leaves the comparison to compareValues().
 */
#include "engine/scenario/internal/builtin_steps.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/audio/audio_system.h"
#include "engine/core/format.h"
#include "engine/core/internal/engine_core.h"
#include "engine/input/input_system.h"
#include "engine/platform/prefs_store.h"
#include "engine/scenario/numbers.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/selector.h"
#include "engine/scenario/trace_count.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// On failure out keeps its old value; the integer and float readers below do the same.
bool parseNumber(const std::string& s, double& out) {
  const auto v = scenarioNumber(s);
  if (v) out = *v;
  return v.has_value();
}

bool parseInt(const std::string& s, long long& out, long long lo = LLONG_MIN,
              long long hi = LLONG_MAX) {
  const auto v = scenarioInteger(s, lo, hi);
  if (v) out = *v;
  return v.has_value();
}

bool parseFloat(const std::string& s, float& out) {
  const auto v = scenarioFloat(s);
  if (v) out = *v;
  return v.has_value();
}

// Seconds of real time a wait may cover.
bool parseSeconds(const std::string& s, double& out) {
  // out is written before the range is checked, so a caller may use it only after a true return.
  return parseNumber(s, out) && out >= 0 && out <= kScenarioMaxSeconds;
}

constexpr long long kMaxScreenSide = 65535;
// The longest wait counted in frames at 60 a second: 86400 * 60 = 5184000, the limit the frames
// step quotes in its usage text.
constexpr long long kMaxFrames = static_cast<long long>(kScenarioMaxSeconds * 60);

// Marks the step as badly written, which sets it apart from one that ran and failed. It returns
// false so that a step can end with "return usage(...)"; the arguments are joined again to show
// what was read.
bool usage(ScenarioContext& ctx, const char* form, const StepArgs& args) {
  ctx.badInput = true;
  ctx.expected = form;
  std::string got;
  for (const auto& a : args)
    got += (got.empty() ? "" : " ") + a;
  ctx.found = got.empty() ? "no arguments" : "'" + got + "'";
  return false;
}

// The same for conditions: Error makes until give up at once instead of running frames for words
// that cannot become right.
CondResult usageCond(ScenarioContext& ctx, const char* form, const StepArgs& args) {
  usage(ctx, form, args);
  return CondResult::Error;
}

// Fills expected and found when the comparison holds as well, so the texts always describe the
// latest evaluation. An impossible comparison, such as "<" on words, is an Error, with its reason
// in found.
CondResult judge(ScenarioContext& ctx, const std::string& what, const std::string& lhs,
                 const std::string& op, const std::string& rhs) {
  bool result = false;
  std::string error;
  if (!compareValues(lhs, op, rhs, result, error)) {
    ctx.expected = what + " " + op + " " + rhs;
    ctx.found = error;
    return CondResult::Error;
  }
  ctx.expected = what + " " + op + " " + rhs;
  ctx.found = lhs;
  return result ? CondResult::Holds : CondResult::NotYet;
}

// Reads "Class.field[.more]" of the object's component of that class.
bool readField(ScenarioContext& ctx, GameObject o, const std::string& fieldName, std::string& out) {
  // The first dot ends the class name and the others split the path: "Hero.pos.x" gives class
  // "Hero" and path {"pos", "x"}.
  size_t dot = fieldName.find('.');
  if (dot == std::string::npos) {
    ctx.expected = "a field written Class.field";
    ctx.found = "'" + fieldName + "'";
    return false;
  }
  std::string cls = fieldName.substr(0, dot);
  std::vector<std::string> path;
  std::string rest = fieldName.substr(dot + 1), cur;
  for (char c : rest) {
    if (c == '.') {
      path.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last part has no dot after it, so it is added here; a name without further dots gives a
  // path of one part.
  path.push_back(cur);
  Component* c = componentOfClass(o, cls);
  if (!c) {
    ctx.expected = "a " + cls + " component on " + o.path();
    ctx.found = "none";
    return false;
  }
  std::string text;
  // When the read fails, text carries what is reported as found, so out is assigned only after a
  // success.
  if (!c->classInfo().read(c, path, text)) {
    ctx.expected = "field " + fieldName + " on " + o.path();
    ctx.found = text;
    return false;
  }
  out = text;
  return true;
}

std::string prefsValue(const std::string& kind, const std::string& key) {
  // Asked first because the getters return their fallback for a missing key, and a stored 0 could
  // not be told from none.
  if (!PrefsStore::hasKey(key)) return "absent";
  if (kind == "int") return formatInt(PrefsStore::getInt(key));
  if (kind == "float") return formatShortest(PrefsStore::getFloat(key));
  return PrefsStore::getString(key);
}

// A token that reads as a whole number is taken as an index, so a scene whose name is a number
// can't be reached by name here. Other tokens, and numbers outside the int range, are looked up as
// names.
int sceneIndexFrom(Engine& e, const std::string& token) {
  long long i = 0;
  if (parseInt(token, i, INT_MIN, INT_MAX)) return static_cast<int>(i);
  return e.sceneIndexOf(token);
}

}  // namespace

void addBuiltinScenarioSteps(ScenarioRunner& r) {
  r.addStep("seed", [](ScenarioContext& ctx, const StepArgs& a) {
    long long n = 0;
    if (a.size() != 1 || !parseInt(a[0], n)) return usage(ctx, "seed N", a);
    // A negative seed is accepted and wraps round: -1 becomes 18446744073709551615.
    ctx.engine.random().reseed(static_cast<uint64_t>(n));
    return true;
  });
  r.addStep("prefs", [](ScenarioContext& ctx, const StepArgs& a) {
    if (a.size() != 3) return usage(ctx, "prefs int|float|text KEY VALUE", a);
    if (a[0] == "int") {
      long long v = 0;
      // The range is checked before the cast below, so a number too large for the store is
      // reported instead of being cut down.
      if (!parseInt(a[2], v, INT32_MIN, INT32_MAX))
        return usage(ctx, "a whole number from -2147483648 to 2147483647", a);
      PrefsStore::setInt(a[1], static_cast<int32_t>(v));
    } else if (a[0] == "float") {
      float v = 0;
      if (!parseFloat(a[2], v)) return usage(ctx, "a finite number that fits a float", a);
      PrefsStore::setFloat(a[1], v);
    } else if (a[0] == "text") {
      PrefsStore::setString(a[1], a[2]);
    } else {
      return usage(ctx, "prefs int|float|text KEY VALUE", a);
    }
    return true;
  });
  r.addStep("load", [](ScenarioContext& ctx, const StepArgs& a) {
    if (a.size() != 1) return usage(ctx, "load SCENE", a);
    int index = sceneIndexFrom(ctx.engine, a[0]);
    // Stops an index or name without a scene definition before a load is requested.
    if (!ctx.engine.sceneDef(index)) {
      ctx.expected = "a scene of the build list";
      ctx.found = "'" + a[0] + "'";
      return false;
    }
    ctx.engine.requestLoad(index);
    // One frame is run after the request, so the next step does not start in the frame that asked
    // for the load.
    ctx.runner.runFrames(1);
    return true;
  });
  r.addStep("wait", [](ScenarioContext& ctx, const StepArgs& a) {
    double s = 0;
    if (a.size() != 1 || !parseSeconds(a[0], s)) return usage(ctx, "wait SECONDS (0 to 86400)", a);
    ctx.runner.runFor(s);
    return true;
  });
  r.addStep("frames", [](ScenarioContext& ctx, const StepArgs& a) {
    long long n = 0;
    if (a.size() != 1 || !parseInt(a[0], n, 0, kMaxFrames))
      return usage(ctx, "frames N (0 to 5184000)", a);
    ctx.runner.runFrames(static_cast<long>(n));
    return true;
  });
  r.addStep("until", [](ScenarioContext& ctx, const StepArgs& a) {
    StepArgs cond = a;
    double limit = 60;
    // The limit is optional and read from the end: "scene Menu within 5" leaves the condition
    // "scene Menu" with a limit of 5 seconds. Without it the limit is 60.
    if (cond.size() >= 2 && cond[cond.size() - 2] == "within") {
      if (!parseSeconds(cond.back(), limit))
        return usage(ctx, "until CONDITION [within SECONDS (0 to 86400)]", a);
      cond.resize(cond.size() - 2);
    }
    const double start = ctx.runner.now();
    // The condition is evaluated before a frame is run, so one that already holds costs no frame,
    // and the state after the last frame is still checked before time runs out. f counts the
    // frames run so far.
    for (long f = 0;; ++f) {
      CondResult res = ctx.runner.evaluate(ctx, cond);
      if (res == CondResult::Holds) return true;
      if (res == CondResult::Error) return false;
      if (ctx.runner.expired(start, f, limit)) {
        // Added to what the last evaluation found, so the report shows the value that was still
        // wrong.
        ctx.found += " (still after " + formatShortest(limit) + " s)";
        return false;
      }
      ctx.runner.runFrames(1);
    }
  });
  // Only the window draws; its runner replaces this step with one that writes the PNG.
  r.addStep("screenshot", [](ScenarioContext& ctx, const StepArgs& a) {
    if (a.size() != 1) return usage(ctx, "screenshot FILE", a);
    // Succeeds without writing a picture, so a scenario with screenshots also runs headless; the
    // trace keeps a line for the skipped one.
    ctx.engine.trace().emit(
        "log", {TraceField("text", "screenshot " + a[0] + " skipped: nothing is drawn headless")});
    return true;
  });
  r.addStep("expect", [](ScenarioContext& ctx, const StepArgs& a) {
    // Evaluates once and runs no frames. NotYet and Error both fail the step, so use until for
    // something that takes time.
    return ctx.runner.evaluate(ctx, a) == CondResult::Holds;
  });
  r.addStep("call", [](ScenarioContext& ctx, const StepArgs& a) {
    if (a.size() < 2 || a.size() > 3) return usage(ctx, "call OBJECT OPERATION [ARG]", a);
    GameObject o = ctx.object(a[0]);
    if (!o.valid()) return false;
    Arg arg = a.size() == 3 ? Arg(a[2]) : Arg();
    int called = 0;
    std::string why;
    // Runs the operation on each live component that has it, not just the first. One success is
    // enough: if one component refuses and another accepts, the step passes.
    ctx.engine.core().objects.forEachLiveComponent(o, [&](Component& c) {
      if (!c.classInfo().findOp(a[1])) return;
      if (ctx.engine.callOperation(c, a[1], arg, &why)) ++called;
    });
    if (called == 0) {
      ctx.expected = "a component of " + o.path() + " with operation " + a[1];
      // why holds a refusal from a component that has the operation; when it is empty, "none" is
      // reported.
      ctx.found = why.empty() ? "none" : why;
      return false;
    }
    return true;
  });
  r.addStep("dump", [](ScenarioContext& ctx, const StepArgs& a) {
    if (a.size() != 2) return usage(ctx, "dump OBJECT Class.field", a);
    GameObject o = ctx.object(a[0]);
    if (!o.valid()) return false;
    std::string v;
    // readField has already filled expected and found, so a failure needs no more text here.
    if (!readField(ctx, o, a[1], v)) return false;
    ctx.engine.trace().emit("dump", {TraceField("object", o.path()), TraceField("field", a[1]),
                                     TraceField("value", v)});
    return true;
  });

  // The set-up installs the input system; a step never adds one (the list of systems is fixed).
  auto input = [](ScenarioContext& ctx) -> InputSystem* {
    // Returns null with the failure text filled in, so callers only have to return false.
    InputSystem* in = ctx.engine.system<InputSystem>();
    if (!in) {
      ctx.expected = "an input system";
      ctx.found = "none installed";
    }
    return in;
  };
  r.addStep("screen", [input](ScenarioContext& ctx, const StepArgs& a) {
    long long w = 0, h = 0;
    // Both sides are checked before the input system is asked for, so a wrong size is reported as
    // bad input even when no such system is installed.
    if (a.size() != 2 || !parseInt(a[0], w, 1, kMaxScreenSide) ||
        !parseInt(a[1], h, 1, kMaxScreenSide))
      return usage(ctx, "screen W H (1 to 65535 pixels)", a);
    InputSystem* in = input(ctx);
    if (in) in->setScreenSize(static_cast<int>(w), static_cast<int>(h));
    return in != nullptr;
  });
  r.addStep("touch", [input](ScenarioContext& ctx, const StepArgs& a) {
    float x = 0, y = 0;
    // begin and move need exactly three words with two readable numbers, and end stands alone.
    // "touch end 5 5" therefore matches none of the three forms and is a usage error.
    bool xy = a.size() == 3 && parseFloat(a[1], x) && parseFloat(a[2], y);
    const bool begin = !a.empty() && a[0] == "begin" && xy;
    const bool move = !a.empty() && a[0] == "move" && xy;
    const bool end = a.size() == 1 && a[0] == "end";
    if (!begin && !move && !end)
      return usage(ctx, "touch begin X Y | touch move X Y | touch end", a);
    InputSystem* in = input(ctx);
    if (!in) return false;
    if (begin)
      in->beginTouch(x, y);
    else if (move)
      in->moveTouch(x, y);
    else
      in->endTouch();
    return true;
  });

  r.addStep("click", [](ScenarioContext& ctx, const StepArgs& a) {
    if (a.size() != 1) return usage(ctx, "click OBJECT", a);
    GameObject o = ctx.object(a[0]);
    if (!o.valid()) return false;
    auto* ui = ctx.engine.system<UiSystem>();
    // Stands as the reason when ui is null; otherwise clickObject gets the string to put its own
    // reason in.
    std::string why = "no UI system in this engine";
    if (ui && ui->clickObject(o, &why)) return true;
    ctx.expected = "a click on the button of " + o.path();
    ctx.found = why;
    return false;
  });
  r.addStep("gui", [](ScenarioContext& ctx, const StepArgs& a) {
    if (a.size() != 1) return usage(ctx, "gui \"CAPTION\"", a);
    auto* ui = ctx.engine.system<UiSystem>();
    // Presses by caption, not by object; if the press is not taken, the failure text tells a
    // missing UI system from a caption that was not in the last GUI pass.
    if (ui && ui->gui().pressNext(a[0])) return true;
    ctx.expected = "an immediate-GUI button \"" + a[0] + "\" on screen";
    ctx.found = ui ? "not in the last GUI pass" : "no UI system in this engine";
    return false;
  });

  r.addCondition("scene", [](ScenarioContext& ctx, const StepArgs& a) {
    if (a.size() != 1) return usageCond(ctx, "scene NAME|INDEX", a);
    long long i = 0;
    // A whole number is compared with the active index and other text with the active name. The
    // full long long range is allowed: an index beyond int is simply never equal.
    bool byIndex = parseInt(a[0], i);
    ctx.expected = "scene " + a[0];
    ctx.found = "scene " + formatInt(ctx.engine.activeSceneIndex()) + " \"" +
                ctx.engine.activeSceneName() + "\"";
    bool holds =
        byIndex ? ctx.engine.activeSceneIndex() == i : ctx.engine.activeSceneName() == a[0];
    return holds ? CondResult::Holds : CondResult::NotYet;
  });
  r.addCondition("prefs", [](ScenarioContext& ctx, const StepArgs& a) {
    if (a.size() != 4 || (a[0] != "int" && a[0] != "float" && a[0] != "text"))
      return usageCond(ctx, "prefs int|float|text KEY OP VALUE", a);
    std::string v = prefsValue(a[0], a[1]);
    std::string what = "prefs " + a[0] + " " + a[1];
    // Absence is compared as a word, apart from values. With the key stored as 5, "!= absent"
    // holds and "== absent" is NotYet; with no key, "== 5" is NotYet and "!= 5" holds.
    if (a[3] == "absent" || v == "absent") {
      if (a[2] != "==" && a[2] != "!=") {
        ctx.expected = what + " " + a[2] + " " + a[3];
        ctx.found = v;
        // An ordering test on a missing key may still come true once the key is written, so until
        // goes on waiting. Ordering a stored value against the word absent makes no sense and is
        // an Error.
        return v == "absent" ? CondResult::NotYet : CondResult::Error;
      }
      bool eq = v == a[3];
      ctx.expected = what + " " + a[2] + " " + a[3];
      ctx.found = v;
      return (a[2] == "==") == eq ? CondResult::Holds : CondResult::NotYet;
    }
    return judge(ctx, what, v, a[2], a[3]);
  });
  // Builds the handlers of four conditions that differ only in their test. The returned lambda
  // keeps the name pointer, so name must outlive it, as the string literals below do.
  auto presence = [](const char* name, int mode) {
    return [name, mode](ScenarioContext& ctx, const StepArgs& a) {
      if (a.size() != 1) return usageCond(ctx, "CONDITION OBJECT", a);
      std::string error;
      GameObject o = resolveSelector(ctx.engine, a[0], error);
      ctx.expected = std::string(name) + " " + a[0];
      bool holds = false;
      switch (mode) {
        case 0:
          holds = o.valid() && o.activeInHierarchy();
          break;
        case 1:
          // inactive needs an object that exists; one that is not found satisfies missing but not
          // inactive.
          holds = o.valid() && !o.activeInHierarchy();
          break;
        case 2:
          holds = o.valid();
          break;
        default:
          holds = !o.valid();
          break;
      }
      ctx.found = !o.valid() ? error : (o.activeInHierarchy() ? "active" : "inactive");
      return holds ? CondResult::Holds : CondResult::NotYet;
    };
  };
  r.addCondition("active", presence("active", 0));
  r.addCondition("inactive", presence("inactive", 1));
  r.addCondition("exists", presence("exists", 2));
  r.addCondition("missing", presence("missing", 3));
  r.addCondition("text", [](ScenarioContext& ctx, const StepArgs& a) {
    if (a.size() != 3) return usageCond(ctx, "text OBJECT OP \"TEXT\"", a);
    GameObject o = ctx.object(a[0]);
    // An object that isn't there yet is NotYet, so until can wait for it to appear.
    if (!o.valid()) return CondResult::NotYet;
    for (Component* c : o.components()) {
      // The first live component with a text field decides; later ones are not looked at.
      if (c->isDestroyed() || !c->classInfo().findField("text")) continue;
      std::string v;
      std::vector<std::string> p{"text"};
      c->classInfo().read(c, p, v);
      return judge(ctx, "text of " + o.path(), v, a[1], a[2]);
    }
    ctx.expected = "a text widget on " + o.path();
    ctx.found = "none";
    return CondResult::Error;
  });
  r.addCondition("field", [](ScenarioContext& ctx, const StepArgs& a) {
    if (a.size() != 4) return usageCond(ctx, "field OBJECT Class.field OP VALUE", a);
    GameObject o = ctx.object(a[0]);
    if (!o.valid()) return CondResult::NotYet;
    std::string v;
    // A component that is not there is NotYet too, so until can wait for it to be added.
    if (!readField(ctx, o, a[1], v)) return CondResult::NotYet;
    return judge(ctx, a[1] + " of " + o.path(), v, a[2], a[3]);
  });
  r.addCondition("timescale", [](ScenarioContext& ctx, const StepArgs& a) {
    if (a.size() != 2) return usageCond(ctx, "timescale OP X", a);
    // The scale goes through text like the other values, and judge() reads it back as a number: a
    // scale of 0.5 holds for "== 0.50".
    return judge(ctx, "timescale", formatShortest(ctx.engine.time().timeScale), a[0], a[1]);
  });
  r.addCondition("sound", [](ScenarioContext& ctx, const StepArgs& a) {
    if (a.size() != 2 || a[1] != "playing") return usageCond(ctx, "sound CLIP playing", a);
    auto* audio = ctx.engine.system<AudioSystem>();
    // Without an audio system the clip counts as not playing, which is NotYet and not an Error.
    bool playing = audio && audio->isClipPlaying(a[0]);
    ctx.expected = "clip " + a[0] + " playing";
    ctx.found = playing ? "playing" : "not playing";
    return playing ? CondResult::Holds : CondResult::NotYet;
  });
  r.addCondition("trace", [](ScenarioContext& ctx, const StepArgs& a) {
    // trace KIND [key=value ...] count OP N
    if (a.size() < 4 || a[a.size() - 3] != "count")
      return usageCond(ctx, "trace KIND [key=value ...] count OP N", a);
    TraceCountQuery q;
    if (!parseTraceCount(a, q)) return usageCond(ctx, "key=value filters", a);
    const auto& filters = q.filters;
    size_t n = ctx.engine.trace().count(q.kind, filters);
    std::string what = "count of trace " + a[0];
    for (const auto& [k, v] : filters)
      what += " " + k + "=" + v;
    // The operator and number are taken from the end, since the number of filters before them
    // varies.
    return judge(ctx, what, formatInt(static_cast<long long>(n)), a[a.size() - 2], a.back());
  });
}

}  // namespace engine
