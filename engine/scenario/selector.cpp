/*
 * Resolves a selector in two stages: a starting object is found by class, tag or path, then
 * reference fields are followed from it one hop at a time. resolveSelector drives both, with
 * byPath and nth doing the search, parseBracket reading an index and followField taking a single
 * hop. A failure at either stage gives a null object, and `error` is written only then.
 */
#include "engine/scenario/selector.h"

#include <charconv>
#include <vector>

namespace engine {

namespace {

// Empty pieces are kept: "a..b" gives three and an empty string gives one, so callers can take the
// first piece without checking the size.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// Roots may share a name, so one that lacks the wanted child does not end the search.
// "Level/Door/Handle" looks for "Door/Handle" under each root named Level in turn.
GameObject byPath(Engine& e, const std::string& path) {
  size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  for (GameObject r : e.roots()) {
    if (r.name() != rootName) continue;
    if (slash == std::string::npos) return r;
    GameObject c = r.findChild(std::string_view(path).substr(slash + 1));
    if (c.valid()) return c;
  }
  return {};
}

// Active matches in scene order, then inactive ones.
template <class Pred>
GameObject nth(Engine& e, int n, Pred pred) {
  std::vector<GameObject> active, inactive;
  e.forEachObject(
      [&](GameObject o) {
        if (pred(o)) (o.activeInHierarchy() ? active : inactive).push_back(o);
        return true;
      },
      true);
  active.insert(active.end(), inactive.begin(), inactive.end());
  if (n < 0 || static_cast<size_t>(n) >= active.size()) return {};
  return active[static_cast<size_t>(n)];
}

// "Door[2]" leaves base as "Door" and n as 2. Without a bracket n is 0, which picks the first
// match.
bool parseBracket(std::string& base, int& n, std::string& error) {
  n = 0;
  size_t open = base.find('[');
  if (open == std::string::npos) return true;
  if (base.back() != ']') {
    error = "bad index in '" + base + "'";
    return false;
  }
  std::string num = base.substr(open + 1, base.size() - open - 2);
  auto r = std::from_chars(num.data(), num.data() + num.size(), n);
  // The number must fill the whole bracket, so "[2x]" and "[]" are both rejected.
  if (r.ec != std::errc() || r.ptr != num.data() + num.size()) {
    error = "bad index in '" + base + "'";
    return false;
  }
  base = base.substr(0, open);
  return true;
}

// Follows one reference field (possibly with nested path tokens) from an object's components.
bool followField(GameObject o, std::vector<std::string>& rest, GameObject& out,
                 std::string& error) {
  for (Component* c : o.components()) {
    if (c->isDestroyed()) continue;
    const FieldInfo* f = c->classInfo().findField(rest[0]);
    if (!f || !f->follow) continue;
    std::size_t used = 0;
    // A component whose field cannot be followed is passed over, and a later component with the
    // same field name still gets its turn.
    if (!f->follow(c, FieldPath(rest).subspan(1), out, used)) continue;
    // Drops the field name and the `used` nested tokens after it, so the next hop again starts at
    // rest[0].
    rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(1 + used));
    if (!out.valid()) {
      error = "field '" + f->name + "' of " + o.path() + " is null";
      return false;
    }
    return true;
  }
  error = "no reference field '" + rest[0] + "' on " + o.path();
  return false;
}

}  // namespace

Component* componentOfClass(GameObject o, std::string_view className) {
  if (!o.valid()) return nullptr;
  for (Component* c : o.components())
    if (!c->isDestroyed() && c->classInfo().isA(className)) return c;
  return nullptr;
}

GameObject resolveSelector(Engine& e, const std::string& selector, std::string& error) {
  if (selector.empty()) {
    error = "empty selector";
    return {};
  }
  GameObject o;
  std::vector<std::string> fields;
  if (selector[0] == '@' || selector[0] == '#') {
    std::vector<std::string> parts = split(selector.substr(1), '.');
    std::string base = parts[0];
    fields.assign(parts.begin() + 1, parts.end());
    int n = 0;
    if (!parseBracket(base, n, error)) return {};
    if (selector[0] == '@') {
      o = nth(e, n, [&](GameObject x) { return componentOfClass(x, base) != nullptr; });
      if (!o.valid()) error = "no object with a " + base + " component";
    } else {
      o = nth(e, n, [&](GameObject x) { return x.tag() == base; });
      if (!o.valid()) error = "no object tagged " + base;
    }
    if (!o.valid()) {
      if (n > 0) error += " at index " + std::to_string(n);
      return {};
    }
  } else {
    // The whole text is tried as a path first, so an object whose name contains a dot is found
    // before the dot is taken for a field.
    o = byPath(e, selector);
    if (!o.valid()) {
      // "Path.field": the fields start after the last path segment's first dot.
      size_t lastSlash = selector.rfind('/');
      // For "UI/Panel.target.owner" the search starts at the slash, so the path is "UI/Panel" and
      // the fields are target and owner. Dots in earlier segments stay part of the path.
      size_t dot = selector.find('.', lastSlash == std::string::npos ? 0 : lastSlash);
      if (dot != std::string::npos) {
        o = byPath(e, selector.substr(0, dot));
        std::vector<std::string> parts = split(selector.substr(dot + 1), '.');
        fields.assign(parts.begin(), parts.end());
      }
    }
    if (!o.valid()) {
      error = "no object at path " + selector;
      return {};
    }
  }
  // Each successful hop removes at least one token and yields a valid object, so the loop ends and
  // followField never sees an empty list.
  while (!fields.empty()) {
    GameObject next;
    if (!followField(o, fields, next, error)) return {};
    o = next;
  }
  return o;
}

}  // namespace engine
