// A message's payload: a span of boxed values that belongs to the sender. Strings are held as
// views and objects as pointers; a handler that keeps one must copy it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/core/math.h"

namespace curio {

namespace detail {
// Gives each type its own identity without RTTI: every instantiation has its own static, so two
// keys are equal only for the same T. Only the address matters, not the value.
template <class T>
const void* TypeKey() {
  static const char key = 0;
  return &key;
}
void ReportBadPayloadRead(const char* stored, const char* wanted, int index);
}  // namespace detail

// A tagged union: kind_ tells which member of u_ is live, and type_ narrows enums and pointers to
// their exact type. The constructors are implicit, so a sender can list plain values. Copying an
// Arg copies the view or pointer, not what it refers to.
class Arg {
 public:
  enum class Kind : std::uint8_t { Null, Bool, Int, Long, Float, Double, Vec3, String, Enum, Object };

  Arg() = default;
  // Needed for a literal nullptr, from which the T* constructor cannot deduce a type.
  Arg(std::nullptr_t) {}
  Arg(bool v) : kind_(Kind::Bool) { u_.b = v; }
  Arg(int v) : kind_(Kind::Int) { u_.i = v; }
  Arg(std::int64_t v) : kind_(Kind::Long) { u_.l = v; }
  // Where std::int64_t is long, long long is a separate type and would be ambiguous among the
  // arithmetic constructors; this overload takes it. Where the two are the same type, it drops
  // out.
  template <class L,
            std::enable_if_t<std::is_same_v<L, long long> && !std::is_same_v<L, std::int64_t>, int> = 0>
  Arg(L v) : kind_(Kind::Long) {
    u_.l = static_cast<std::int64_t>(v);
  }
  Arg(float v) : kind_(Kind::Float) { u_.f = v; }
  Arg(double v) : kind_(Kind::Double) { u_.d = v; }
  Arg(const engine::Vec3& v) : kind_(Kind::Vec3) { u_.v = {v.x, v.y, v.z}; }
  Arg(std::string_view v) : kind_(Kind::String) { u_.s = {v.data(), v.size()}; }
  // Being a non-template, it wins over the T* constructor, so a literal is stored as a String and
  // not as an Object. The length is found by scanning for the terminator, so v must not be null.
  Arg(const char* v) : Arg(std::string_view(v)) {}
  // The number is widened to 64 bits and the key records which enum it came from, so a value of
  // one enum cannot be read as another that has the same number.
  template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
  Arg(E e) : kind_(Kind::Enum), type_(detail::TypeKey<E>()) {
    u_.l = static_cast<std::int64_t>(e);
  }
  // The key is that of the static pointer type with const removed: a Derived* must be read back as
  // Derived*, not as Base*, while T* and const T* match each other. A null pointer becomes
  // Kind::Null.
  template <class T>
  Arg(T* p) : kind_(p ? Kind::Object : Kind::Null), type_(detail::TypeKey<std::remove_cv_t<T>>()) {
    u_.p = const_cast<std::remove_cv_t<T>*>(p);
  }

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::Null; }

  template <class T>
  bool Is() const {
    // The match is exact, with no numeric conversion: an Arg made from the int 5 is neither an
    // int64 nor a float. A Null value counts as a pointer of any type, so handlers asking for a
    // pointer must expect nullptr.
    if constexpr (std::is_same_v<T, bool>)
      return kind_ == Kind::Bool;
    else if constexpr (std::is_same_v<T, int>)
      return kind_ == Kind::Int;
    else if constexpr (std::is_same_v<T, std::int64_t>)
      return kind_ == Kind::Long;
    else if constexpr (std::is_same_v<T, float>)
      return kind_ == Kind::Float;
    else if constexpr (std::is_same_v<T, double>)
      return kind_ == Kind::Double;
    else if constexpr (std::is_same_v<T, engine::Vec3>)
      return kind_ == Kind::Vec3;
    else if constexpr (std::is_same_v<T, std::string_view>)
      return kind_ == Kind::String;
    else if constexpr (std::is_enum_v<T>)
      return kind_ == Kind::Enum && type_ == detail::TypeKey<T>();
    else if constexpr (std::is_pointer_v<T>)
      return kind_ == Kind::Null || (kind_ == Kind::Object &&
                                     type_ == detail::TypeKey<std::remove_cv_t<std::remove_pointer_t<T>>>());
    else
      return false;
  }

  // The value as T. A read of the wrong kind is a programming error of a sender/handler pair:
  // it is logged and yields T's neutral value instead of crashing.
  template <class T>
  T Get(int index = -1) const {
    // Has to come before the union is read, since the branches below pick the member from T alone.
    // The index serves only the log line.
    if (!Is<T>()) {
      detail::ReportBadPayloadRead(KindName(kind_), WantedName<T>(), index);
      // Gives 0, false, nullptr or an empty view, which a handler cannot tell from a real value of
      // that kind.
      return T{};
    }
    if constexpr (std::is_same_v<T, bool>)
      return u_.b;
    else if constexpr (std::is_same_v<T, int>)
      return u_.i;
    else if constexpr (std::is_same_v<T, std::int64_t>)
      return u_.l;
    else if constexpr (std::is_same_v<T, float>)
      return u_.f;
    else if constexpr (std::is_same_v<T, double>)
      return u_.d;
    else if constexpr (std::is_same_v<T, engine::Vec3>)
      return engine::Vec3(u_.v.x, u_.v.y, u_.v.z);
    else if constexpr (std::is_same_v<T, std::string_view>)
      return std::string_view(u_.s.data, u_.s.size);
    else if constexpr (std::is_enum_v<T>)
      return static_cast<T>(u_.l);
    else if constexpr (std::is_pointer_v<T>)
      return kind_ == Kind::Null ? nullptr : static_cast<T>(u_.p);
  }

  static const char* KindName(Kind k);

 private:
  template <class T>
  static const char* WantedName() {
    // Uses the same words as KindName. A log line saying "is enum, read as enum" therefore means
    // two different enum types, and likewise for "object".
    if constexpr (std::is_same_v<T, bool>)
      return "bool";
    else if constexpr (std::is_same_v<T, int>)
      return "int";
    else if constexpr (std::is_same_v<T, std::int64_t>)
      return "long";
    else if constexpr (std::is_same_v<T, float>)
      return "float";
    else if constexpr (std::is_same_v<T, double>)
      return "double";
    else if constexpr (std::is_same_v<T, engine::Vec3>)
      return "vector";
    else if constexpr (std::is_same_v<T, std::string_view>)
      return "string";
    else if constexpr (std::is_enum_v<T>)
      return "enum";
    else
      return "object";
  }

  // Plain structs without constructors, so the union can be default-initialized and copied without
  // code of its own.
  struct V3 {
    float x, y, z;
  };
  struct Str {
    const char* data;
    std::size_t size;
  };
  Kind kind_ = Kind::Null;
  // Set only by the enum and pointer constructors, and compared only for those kinds.
  const void* type_ = nullptr;
  union {
    bool b;
    int i;
    std::int64_t l;
    float f;
    double d;
    V3 v;
    Str s;
    void* p;
  } u_{};
};

using Payload = std::span<const Arg>;

// Reads element i of a payload as T; a missing element is logged and yields T{}.
template <class T>
T PayloadGet(Payload p, std::size_t i) {
  // Indexing a span does no bounds check, so this must come first. With two elements, asking for
  // index 2 logs "element 2 is missing".
  if (i >= p.size()) {
    detail::ReportBadPayloadRead("missing", "element", static_cast<int>(i));
    return T{};
  }
  // Passes the position on so that a kind mismatch is logged with it.
  return p[i].Get<T>(static_cast<int>(i));
}

}  // namespace curio
