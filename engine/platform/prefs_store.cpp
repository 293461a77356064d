/*
 * Connects the free functions of PrefsStore to the PrefsDatabase owned by the current engine's
 * PrefsService. A call looks the service up through db(), then passes to the database or falls
 * back when there is none. Both install functions end in install(), which fills an existing
 * service or adds a new one. Writes reach the trace through an observer that replace() sets on the
 * database.
 */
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

// The store the set-up installed, or null. None is added here: this may run in the middle of a
// frame, while the engine walks its systems.
PrefsDatabase* db() {
  // Looked up afresh on each call, so a store swapped in by replace() is used from the next read
  // or write on.
  auto* s = Engine::current().system<PrefsService>();
  if (!s)
    logOnce("prefs:none",
            "prefs: no preferences store installed; reads give defaults and "
            "writes are not kept");
  return s ? &s->db() : nullptr;
}
}  // namespace

PrefsService::PrefsService(std::unique_ptr<PrefsDatabase> d) {
  replace(std::move(d));
}

// The new database must not be null, since it is dereferenced at once. The observer belongs to the
// database, not the service, so it has to be set again on each swap.
void PrefsService::replace(std::unique_ptr<PrefsDatabase> d) {
  db_ = std::move(d);
  db_->setWriteObserver([](std::string_view key, PrefKind kind, std::string_view value) {
    // The engine is found at the time of the write instead of being captured; with none current,
    // the write simply goes untraced.
    if (Engine* e = Engine::currentOrNull())
      e->trace().emit("prefs", {TraceField("key", key), TraceField("type", kindName(kind)),
                                TraceField("value", value)});
  });
}

namespace {
PrefsService& install(Engine& e, std::unique_ptr<PrefsDatabase> d) {
  // An existing service keeps its address and only its database changes, so references to the
  // service stay valid.
  if (auto* s = e.system<PrefsService>()) {
    s->replace(std::move(d));
    return *s;
  }
  return e.addSystem<PrefsService>(std::move(d));
}
}  // namespace

PrefsService& installPrefs(Engine& e, const std::string& path) {
  auto d = PrefsDatabase::open(
      path, [&e](std::string_view line) { e.trace().emit("log", {TraceField("text", line)}); },
      [](std::string_view line) { std::cerr << "commando: " << line << "\n"; });
  return install(e, std::move(d));
}

PrefsService& installMemoryPrefs(Engine& e) {
  return install(e, PrefsDatabase::openInMemory());
}

namespace PrefsStore {
bool hasKey(std::string_view key) {
  PrefsDatabase* d = db();
  return d && d->hasKey(key);
}
int32_t getInt(std::string_view key, int32_t fallback) {
  PrefsDatabase* d = db();
  return d ? d->getInt(key, fallback) : fallback;
}
float getFloat(std::string_view key, float fallback) {
  PrefsDatabase* d = db();
  return d ? d->getFloat(key, fallback) : fallback;
}
std::string getString(std::string_view key, std::string fallback) {
  PrefsDatabase* d = db();
  return d ? d->getString(key, std::move(fallback)) : fallback;
}
void setInt(std::string_view key, int32_t value) {
  if (PrefsDatabase* d = db()) d->setInt(key, value);
}
void setFloat(std::string_view key, float value) {
  if (PrefsDatabase* d = db()) d->setFloat(key, value);
}
void setString(std::string_view key, std::string_view value) {
  if (PrefsDatabase* d = db()) d->setString(key, value);
}
}  // namespace PrefsStore

}  // namespace engine
