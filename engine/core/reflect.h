// Inspection by name: each component class and record declares one table of operations callable
// by name (at most one argument) and fields readable as text. The table serves delayed calls,
// messages, button bindings, scenario steps and the inspector.
//
//   const engine::ClassInfo& Foo::staticClassInfo() {
//     static const auto info = engine::describeClass<Foo, engine::Component>("Foo", [](auto& c) {
//       c.op("Fire", &Foo::Fire);
//       c.field("health", &Foo::health);
//     });
//     return info;
//   }
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/arg.h"
#include "engine/core/format.h"
#include "engine/core/handle.h"

namespace engine {

using FieldPath = std::span<const std::string>;

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(void* self, const Arg& arg)> call;
};

struct FieldInfo {
  std::string name;
  // Writes the value (or the element the rest of the path names) as text; on failure writes why.
  std::function<bool(const void* self, FieldPath rest, std::string& out)> read;
  // Follows a reference the rest of the path ends on; reports how many path tokens it used.
  std::function<bool(const void* self, FieldPath rest, GameObject& out, std::size_t& used)> follow;
};

class ClassInfo {
 public:
  std::string name;
  const ClassInfo* base = nullptr;
  std::vector<OperationInfo> ops;
  std::vector<FieldInfo> fields;

  const OperationInfo* findOp(std::string_view opName) const;
  const FieldInfo* findField(std::string_view fieldName) const;
  bool isA(std::string_view className) const;
  // Reads a dotted path ("Levels.2.reward") on an instance.
  bool read(const void* self, FieldPath path, std::string& out) const;
};

// Text of a value, per kind. Records (types with a static recordInfo()) nest by field name,
// arrays take an index and read whole as their length.
template <class T>
bool readValue(const T& v, FieldPath rest, std::string& out);
template <class T>
bool followValue(const T& v, FieldPath rest, GameObject& out, std::size_t& used);

template <class T>
concept Record = requires {
  { T::recordInfo() } -> std::same_as<const ClassInfo&>;
};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class E, std::size_t N>
struct IsArray<std::array<E, N>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

std::string objectPathOrNull(GameObject o);
bool parseIndex(const std::string& s, std::size_t& out);

template <class T>
bool readValue(const T& v, FieldPath rest, std::string& out) {
  if constexpr (IsVector<T>::value || IsArray<T>::value) {
    if (rest.empty()) {
      out = formatInt(static_cast<long long>(v.size()));
      return true;
    }
    std::size_t i = 0;
    if (!parseIndex(rest[0], i) || i >= v.size()) {
      out = "no element " + rest[0] + " (length " + std::to_string(v.size()) + ")";
      return false;
    }
    return readValue(v[i], rest.subspan(1), out);
  } else if constexpr (IsOptional<T>::value) {
    if (!v) {
      out = "null";
      return rest.empty();
    }
    return readValue(*v, rest, out);
  } else if constexpr (Record<T>) {
    if (rest.empty()) {
      out = T::recordInfo().name;
      return true;
    }
    return T::recordInfo().read(&v, rest, out);
  } else {
    if (!rest.empty()) {
      out = "'" + rest[0] + "' is not a field of a plain value";
      return false;
    }
    if constexpr (std::is_same_v<T, bool>) {
      out = v ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
      out = formatInt(static_cast<long long>(v));
    } else if constexpr (std::is_integral_v<T>) {
      out = formatInt(static_cast<long long>(v));
    } else if constexpr (std::is_floating_point_v<T>) {
      out = formatShortest(v);
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
      out = std::string(std::string_view(v));
    } else if constexpr (std::is_same_v<T, Vec2>) {
      out = formatShortest(v.x) + " " + formatShortest(v.y);
    } else if constexpr (std::is_same_v<T, Vec3>) {
      out = formatShortest(v.x) + " " + formatShortest(v.y) + " " + formatShortest(v.z);
    } else if constexpr (std::is_same_v<T, Vec4> || std::is_same_v<T, Quat>) {
      out = formatShortest(v.x) + " " + formatShortest(v.y) + " " + formatShortest(v.z) + " " +
            formatShortest(v.w);
    } else if constexpr (std::is_same_v<T, GameObject>) {
      out = objectPathOrNull(v);
    } else if constexpr (IsRef<T>::value) {
      out = v ? objectPathOrNull(v.gameObject()) : "null";
    } else if constexpr (requires { v.inspectText(); }) {
      out = v.inspectText();
    } else {
      static_assert(sizeof(T) == 0, "no text form for this field type");
    }
    return true;
  }
}

template <class T>
bool followValue(const T& v, FieldPath rest, GameObject& out, std::size_t& used) {
  if constexpr (IsVector<T>::value || IsArray<T>::value) {
    std::size_t i = 0;
    if (rest.empty() || !parseIndex(rest[0], i) || i >= v.size()) return false;
    std::size_t inner = 0;
    if (!followValue(v[i], rest.subspan(1), out, inner)) return false;
    used = 1 + inner;
    return true;
  } else if constexpr (Record<T>) {
    if (rest.empty()) return false;
    const FieldInfo* f = T::recordInfo().findField(rest[0]);
    if (!f || !f->follow) return false;
    std::size_t inner = 0;
    if (!f->follow(&v, rest.subspan(1), out, inner)) return false;
    used = 1 + inner;
    return true;
  } else if constexpr (std::is_same_v<T, GameObject>) {
    out = v;
    used = 0;
    return true;
  } else if constexpr (IsRef<T>::value) {
    out = v ? v.gameObject() : GameObject();
    used = 0;
    return true;
  } else if constexpr (requires { v.inspectObject(); }) {
    out = v.inspectObject();
    used = 0;
    return true;
  } else {
    return false;
  }
}

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class R, class C>
  ClassBuilder& op(std::string name, R (C::*fn)()) {
    info_.ops.push_back({std::move(name), ArgKind::None,
                         [fn](void* self, const Arg&) { (static_cast<T*>(self)->*fn)(); }});
    return *this;
  }
  template <class R, class C, class A>
  ClassBuilder& op(std::string name, R (C::*fn)(A)) {
    using Plain = std::remove_cvref_t<A>;
    info_.ops.push_back({std::move(name), kindOf<Plain>(), [fn](void* self, const Arg& a) {
                           (static_cast<T*>(self)->*fn)(std::get<Stored<Plain>>(a));
                         }});
    return *this;
  }
  // An operation given as a function of the instance and the argument.
  template <class Fn>
  ClassBuilder& opFn(std::string name, ArgKind kind, Fn fn) {
    info_.ops.push_back(
        {std::move(name), kind, [fn](void* self, const Arg& a) { fn(*static_cast<T*>(self), a); }});
    return *this;
  }

  template <class F, class C>
  ClassBuilder& field(std::string name, F C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](const void* self, FieldPath rest, std::string& out) {
      return readValue(static_cast<const T*>(self)->*member, rest, out);
    };
    f.follow = [member](const void* self, FieldPath rest, GameObject& out, std::size_t& used) {
      return followValue(static_cast<const T*>(self)->*member, rest, out, used);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  // A field computed from the instance (a static, a value held elsewhere).
  template <class Fn>
  ClassBuilder& getter(std::string name, Fn fn) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [fn](const void* self, FieldPath rest, std::string& out) {
      return readValue(fn(*static_cast<const T*>(self)), rest, out);
    };
    f.follow = [fn](const void* self, FieldPath rest, GameObject& out, std::size_t& used) {
      return followValue(fn(*static_cast<const T*>(self)), rest, out, used);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

 private:
  template <class P>
  using Stored = std::conditional_t<
      std::is_same_v<P, bool>, bool,
      std::conditional_t<std::is_integral_v<P>, int,
                         std::conditional_t<std::is_floating_point_v<P>, float, std::string>>>;
  template <class P>
  static constexpr ArgKind kindOf() {
    if constexpr (std::is_same_v<P, bool>)
      return ArgKind::Bool;
    else if constexpr (std::is_integral_v<P>)
      return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<P>)
      return ArgKind::Float;
    else {
      static_assert(std::is_constructible_v<P, std::string>,
                    "operation argument must be bool, int, float or text");
      return ArgKind::Text;
    }
  }

  ClassInfo& info_;
};

// Builds a class table whose lookups fall back to Base's table.
template <class T, class Base, class Fill>
ClassInfo describeClass(const char* name, Fill fill) {
  ClassInfo info;
  info.name = name;
  if constexpr (!std::is_void_v<Base>) info.base = &Base::staticClassInfo();
  ClassBuilder<T> b(info);
  fill(b);
  return info;
}

// Builds a record table (no base).
template <class T, class Fill>
ClassInfo describeRecord(const char* name, Fill fill) {
  return describeClass<T, void>(name, fill);
}

}  // namespace engine

// Declares the class table inside a component class.
#define COMMANDO_CLASS(Name)                              \
 public:                                                  \
  static const ::engine::ClassInfo& staticClassInfo();    \
  const ::engine::ClassInfo& classInfo() const override { \
    return staticClassInfo();                             \
  }

// Declares the field table inside a plain record.
#define COMMANDO_RECORD(Name) \
 public:                      \
  static const ::engine::ClassInfo& recordInfo();
