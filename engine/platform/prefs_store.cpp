#include "engine/platform/prefs_store.h"

#include <iostream>

#include "engine/core/engine.h"

namespace engine {

namespace {
const char* kindName(PrefKind k) {
  switch (k) {
    case PrefKind::Int:
      return "int";
    case PrefKind::Float:
      return "float";
    case PrefKind::Text:
      return "text";
  }
  return "?";
}

PrefsDatabase& db() {
  Engine& e = Engine::current();
  if (auto* s = e.system<PrefsService>()) return s->db();
  // A store is always there: a run without one keeps its values in memory.
  logOnce("prefs:memory", "no preferences file: keeping preferences in memory");
  return installMemoryPrefs(e).db();
}
}  // namespace

PrefsService::PrefsService(std::unique_ptr<PrefsDatabase> d) : db_(std::move(d)) {
  db_->setWriteObserver([](std::string_view key, PrefKind kind, std::string_view value) {
    if (Engine* e = Engine::currentOrNull())
      e->trace().emit("prefs", {TraceField("key", key), TraceField("type", kindName(kind)),
                                TraceField("value", value)});
  });
}

PrefsService& installPrefs(Engine& e, const std::string& path) {
  auto d = PrefsDatabase::open(
      path, [&e](std::string_view line) { e.trace().emit("log", {TraceField("text", line)}); },
      [](std::string_view line) { std::cerr << "commando: " << line << "\n"; });
  return e.addSystem<PrefsService>(std::move(d));
}

PrefsService& installMemoryPrefs(Engine& e) {
  return e.addSystem<PrefsService>(PrefsDatabase::openInMemory());
}

namespace PrefsStore {
bool hasKey(std::string_view key) {
  return db().hasKey(key);
}
int32_t getInt(std::string_view key, int32_t fallback) {
  return db().getInt(key, fallback);
}
float getFloat(std::string_view key, float fallback) {
  return db().getFloat(key, fallback);
}
std::string getString(std::string_view key, std::string fallback) {
  return db().getString(key, std::move(fallback));
}
void setInt(std::string_view key, int32_t value) {
  db().setInt(key, value);
}
void setFloat(std::string_view key, float value) {
  db().setFloat(key, value);
}
void setString(std::string_view key, std::string_view value) {
  db().setString(key, value);
}
}  // namespace PrefsStore

}  // namespace engine
