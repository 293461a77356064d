/*
 * Looks up operations and fields by name from the most derived class towards its bases, so a
 * derived entry hides a base entry of the same name, and reads values along a path.
 */
#include "engine/core/reflect.h"

#include <charconv>

namespace engine {

const OperationInfo* ClassInfo::findOp(std::string_view opName) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const auto& o : c->ops)
      if (o.name == opName) return &o;
  return nullptr;
}

const FieldInfo* ClassInfo::findField(std::string_view fieldName) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const auto& f : c->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

bool ClassInfo::isA(std::string_view className) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (c->name == className) return true;
  return false;
}

bool ClassInfo::read(const void* self, FieldPath path, std::string& out) const {
  if (path.empty()) {
    out = name;
    return true;
  }
  const FieldInfo* f = findField(path[0]);
  if (!f) {
    out = "no field '" + path[0] + "' in " + name;
    return false;
  }
  // Each level uses up one token: for Levels, 2, reward this finds Levels and hands 2, reward to
  // its reader.
  return f->read(self, path.subspan(1), out);
}

std::string objectPathOrNull(GameObject o) {
  return o.valid() ? o.path() : "null";
}

bool parseIndex(const std::string& s, std::size_t& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars stops at the first non-digit, so the end check rejects "12a".
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace engine
