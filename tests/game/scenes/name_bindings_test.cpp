// Names written as strings, checked against the scenes as the builders make them: every object
// name or tag a component looks up by string exists in each scene that holds the component, and
// every button, slider and touch-button binding names an operation its target has. (Names in
// plain literals are also checked without a scene, by scripts/check_names.py.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "kits/touch/virtual_button.h"
#include "tests/game/game_fixture.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;

struct Lookup {
  std::string cls;   // the class whose code looks it up
  std::string name;  // an object name, or a tag
  bool tag = false;
  std::string where;  // file:line
};

// Builders look up only what they have just made; components look up what the scene holds.
const char* const kComponentDirs[] = {
    "game/ads",   "game/cutscenes", "game/enemies", "game/gamestate",
    "game/menus", "game/player",    "game/shared",  "kits"};

// Literal lookups by name (`engine::find("Main Camera")`) or tag (`findWithTag("Flyer")`) under
// `root`, with the class whose member function makes them (the file's first class for a helper
// outside any). A class whose code calls another's functions (`Monotization::ShowAds`), or that
// derives from it (`loding` from `LodingScreen`), makes that class's lookups too.
std::vector<Lookup> sourceLookups(const fs::path& root) {
  static const std::regex definition(R"(^[A-Za-z][\w:<>,*& ]*?\b(\w+)::~?\w+\([^;]*$)");
  static const std::regex byName(R"re(\bengine::find\(\s*"([^"]+)"\s*\))re");
  static const std::regex byTag(
      R"re(\b(?:engine::)?find(?:WithTag|GameObjectsWithTag)\(\s*"([^"]+)")re");
  static const std::regex call(R"(\b([A-Z]\w*)::\w+\()");
  static const std::regex derives(R"(^class (\w+)\b[^;{]*:\s*public (?:\w+::)*(\w+))");
  std::vector<Lookup> found;
  // class -> the classes that call into it or derive from it
  std::map<std::string, std::set<std::string>> callers;
  for (const char* dir : kComponentDirs) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path());
      std::vector<std::string> lines;
      for (std::string line; std::getline(in, line);)
        lines.push_back(line);
      if (entry.path().extension() == ".h")
        for (const std::string& line : lines)
          if (std::smatch m; std::regex_search(line, m, derives)) callers[m[2]].insert(m[1]);
      if (entry.path().extension() != ".cpp") continue;
      std::string first;
      for (const std::string& line : lines)
        if (std::smatch m; std::regex_search(line, m, definition)) {
          first = m[1];
          break;
        }
      std::string cls = first;
      const std::string rel = fs::relative(entry.path(), root).generic_string();
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (std::smatch m; std::regex_search(line, m, definition)) cls = m[1];
        const std::string where = rel + ":" + std::to_string(i + 1);
        for (auto [re, tag] : {std::pair{&byName, false}, std::pair{&byTag, true}})
          for (std::sregex_iterator it(line.begin(), line.end(), *re), end; it != end; ++it)
            found.push_back({cls, (*it)[1], tag, where});
        for (std::sregex_iterator it(line.begin(), line.end(), call), end; it != end; ++it)
          if ((*it)[1] != cls) callers[(*it)[1]].insert(cls);
      }
    }
  }
  // Through any number of steps (a screen derived from a class that calls the facade).
  std::set<std::pair<std::string, std::string>> seen;
  for (std::size_t i = 0; i < found.size(); ++i)
    for (const std::string& caller : callers[found[i].cls])
      if (seen.insert({caller, found[i].where + found[i].name}).second) {
        Lookup l = found[i];
        l.cls = caller;
        found.push_back(l);
      }
  return found;
}

// The source tree the tests run from (CTest sets it).
fs::path sourceRoot() {
  const char* dir = std::getenv("COMMANDO_SOURCE_DIR");
  return fs::path(dir && *dir ? dir : ".");
}

bool takes(GameObject target, const std::string& cls, const std::string& op) {
  if (cls == "GameObject") return op == "SetActive";
  for (engine::Component* c : target.components())
    if ((cls.empty() || c->classInfo().isA(cls)) && c->classInfo().findOp(op)) return true;
  return false;
}

// What the current scene of `e` gets wrong, one line each.
std::vector<std::string> sceneProblems(const engine::Engine& e,
                                       const std::vector<Lookup>& lookups) {
  std::set<std::string> names, tags;
  std::vector<GameObject> objects;
  e.forEachObject(
      [&](GameObject o) {
        names.insert(o.name());
        tags.insert(o.tag());
        objects.push_back(o);
        return true;
      },
      true);
  std::vector<std::string> problems;
  auto bound = [&](GameObject widget, GameObject target, const std::string& cls,
                   const std::string& op) {
    if (!target.valid())
      problems.push_back(widget.path() + ": bound to a missing object (" + op + ")");
    else if (!takes(target, cls, op))
      problems.push_back(widget.path() + ": " + target.path() + " has no " +
                         (cls.empty() ? std::string() : cls + ".") + op);
  };
  std::set<std::string> reported;
  for (GameObject o : objects)
    for (engine::Component* c : o.components()) {
      if (auto* b = dynamic_cast<engine::Button*>(c))
        for (const engine::PersistentListener& l : b->onClick.persistentListeners())
          bound(o, l.target, l.className, l.operation);
      if (auto* s = dynamic_cast<engine::Slider*>(c))
        for (const engine::PersistentListener& l : s->onValueChanged.persistentListeners())
          bound(o, l.target, l.className, l.operation);
      if (auto* v = dynamic_cast<kits::VirtualButton*>(c))
        for (const kits::ButtonBinding& binding : v->bindings)
          bound(o, binding.target, "", binding.operation);
      for (const Lookup& l : lookups) {
        if (!c->classInfo().isA(l.cls) || (l.tag ? tags : names).count(l.name)) continue;
        const std::string line = l.where + ": " + l.cls + " looks up " + (l.tag ? "the tag " : "") +
                                 "\"" + l.name + "\"";
        if (reported.insert(line).second) problems.push_back(line);
      }
    }
  return problems;
}

std::string joined(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const std::string& l : lines)
    out << "\n  " << l;
  return out.str();
}

using NameBindingsTest = GameFixture;

TEST_F(NameBindingsTest, EveryScenesLookupsAndBindingsNameWhatItHolds) {
  const std::vector<Lookup> lookups = sourceLookups(sourceRoot());
  std::set<std::string> kinds;
  for (const Lookup& l : lookups)
    kinds.insert(l.cls + (l.tag ? " #" : " ") + l.name);
  // The scan has to see the lookups the game is known for, or it checks nothing.
  EXPECT_TRUE(kinds.count("LevelComplete Main Camera")) << "through Monotization::ShowAds";
  EXPECT_TRUE(kinds.count("CutSceneController #helicop"));
  for (int i = 0; i < e.sceneCount(); ++i) {
    e.loadSceneNow(i);
    frames(1);  // starts run and add what they make
    // A scene copies templates in as it goes (the jump helicopter at the hand-over): one copy of
    // each stands for them.
    for (const std::string& name : e.templateNames())
      e.instantiate(engine::Template{name}, {}, engine::identityQuat());
    EXPECT_EQ(joined(sceneProblems(e, lookups)), "") << e.sceneDef(i)->name;
  }
}

// A component of the bad tree whose table carries the class name the tree's code uses.
class Panel : public engine::Component {
  COMMANDO_CLASS(Panel)
 public:
  void Close() {}
};
const engine::ClassInfo& Panel::staticClassInfo() {
  static const auto info = engine::describeClass<Panel, engine::Component>(
      "Panel", [](auto& c) { c.op("Close", &Panel::Close); });
  return info;
}

TEST(NameBindingsCheck, NamesALookupTheSceneLacksAndABindingNobodyTakes) {
  engine::Engine e;
  e.makeCurrent();
  const std::vector<Lookup> lookups = sourceLookups(sourceRoot() / "tests/layers/names_bad");
  ASSERT_EQ(lookups.size(), 1u);
  GameObject panel = e.createObject("Panel");
  panel.addComponent<Panel>();
  auto* close = e.createObject("CloseBtn", panel).addComponent<engine::Button>();
  close->onClick.addPersistentListener({panel, "", "Close", std::nullopt});
  close->onClick.addPersistentListener({panel, "Panel", "Clos", std::nullopt});
  auto* touch = e.createObject("FireBtn").addComponent<kits::VirtualButton>();
  touch->bind(panel, "Fire_UI");
  EXPECT_EQ(sceneProblems(e, lookups),
            (std::vector<std::string>{
                "game/menus/panel.cpp:18: Panel looks up \"Main Camera\"",
                "Panel/CloseBtn: Panel has no Panel.Clos",
                "FireBtn: Panel has no Fire_UI",
            }));
  e.createObject("Main Camera");
  EXPECT_EQ(sceneProblems(e, lookups).size(), 2u) << "found once the scene has it";
}

}  // namespace
}  // namespace gametest
