#pragma once

// Views to plain JavaScript objects and JavaScript arguments to the logic's own types, for
// the bindings of every screen. A struct becomes an object with its C++ field names, a
// vector or array an Array, an optional (a focus among them) the value or null, an enum its
// enumerator's index, and a screen reader's texts an Array of {control, name, description}.
// Nothing here decides anything.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/plot_display_list.h"
#include "shell/accessible_text.h"

using emscripten::val;

inline val ToJs(bool value) {
  return val(value);
}
inline val ToJs(std::uint8_t value) {
  return val(static_cast<int>(value));
}
inline val ToJs(int value) {
  return val(value);
}
inline val ToJs(std::int64_t value) {
  return val(static_cast<double>(value));
}
inline val ToJs(float value) {
  return val(static_cast<double>(value));
}
inline val ToJs(double value) {
  return val(value);
}
inline val ToJs(const std::string& value) {
  return val(value);
}
inline val ToJs(const char* value) {
  return val(std::string(value));
}
template <typename Enum>
requires std::is_enum_v<Enum> val ToJs(Enum value) {
  return val(static_cast<int>(value));
}
val ToJs(const PlotColour& colour);
val ToJs(const PlotPoint& point);
val ToJs(const PlotItem& item);
template <typename T>
val ToJs(const std::optional<T>& value);
template <typename T>
val ToJs(const std::vector<T>& values);
template <typename T, std::size_t N>
val ToJs(const std::array<T, N>& values);
template <typename Control>
val ToJs(const std::pair<Control, AccessibleText>& text);

template <typename T>
val ToJs(const std::optional<T>& value) {
  return value ? ToJs(*value) : val::null();
}

template <typename T>
val ToJs(const std::vector<T>& values) {
  val array = val::array();
  for (std::size_t i = 0; i < values.size(); ++i) array.set(i, ToJs(values[i]));
  return array;
}

template <typename T, std::size_t N>
val ToJs(const std::array<T, N>& values) {
  val array = val::array();
  for (std::size_t i = 0; i < N; ++i) array.set(i, ToJs(values[i]));
  return array;
}

template <typename Control>
val ToJs(const std::pair<Control, AccessibleText>& text) {
  val object = val::object();
  object.set("control", ToJs(text.first));
  object.set("name", text.second.name);
  object.set("description", text.second.description);
  return object;
}

// An object built field by field: JsObject().Field("name", value)...
class JsObject {
 public:
  JsObject() : m_object(val::object()) {}
  template <typename T>
  JsObject& Field(const char* name, const T& value) {
    m_object.set(name, ToJs(value));
    return *this;
  }
  operator val() const { return m_object; }

 private:
  val m_object;
};

// .KX_FIELD(name) inside a ToJs of a struct `v`.
#define KX_FIELD(name) Field(#name, v.name)

// What an argument of a logic's operation is in JavaScript.
template <typename T>
struct JsArgument {
  using Type = T;
  static T From(T value) { return value; }
};
template <>
struct JsArgument<std::string_view> {
  using Type = std::string;
};
template <>
struct JsArgument<const std::string&> {
  using Type = std::string;
  static const std::string& From(const std::string& value) { return value; }
};
template <>
struct JsArgument<char> {
  using Type = int;
  static char From(int value) { return static_cast<char>(value); }
};
template <typename Enum>
requires std::is_enum_v<Enum>
struct JsArgument<Enum> {
  using Type = int;
  static Enum From(int value) { return static_cast<Enum>(value); }
};
template <typename Enum>
struct JsArgument<std::optional<Enum>> {
  using Type = val;
  static std::optional<Enum> From(const val& value) {
    if (value.isNull() || value.isUndefined()) return std::nullopt;
    return static_cast<Enum>(value.as<int>());
  }
};

// One operation of a logic bound for JavaScript: its arguments converted in, its view out.
template <auto Method>
struct Bound;

template <typename Logic, typename Result, typename... Args, Result (Logic::*Method)(Args...)>
struct Bound<Method> {
  static auto Call(Logic& logic, typename JsArgument<Args>::Type... args) {
    if constexpr (std::is_void_v<Result>)
      (logic.*Method)(Convert<Args>(args)...);
    else
      return ToJs((logic.*Method)(Convert<Args>(args)...));
  }

 private:
  template <typename Arg, typename Js>
  static decltype(auto) Convert(const Js& value) {
    if constexpr (std::is_same_v<Arg, std::string_view>)
      return std::string_view(value);
    else
      return JsArgument<Arg>::From(value);
  }
};

template <typename Logic, typename Result, typename... Args, Result (Logic::*Method)(Args...) const>
struct Bound<Method> {
  static auto Call(const Logic& logic, typename JsArgument<Args>::Type... args) {
    return ToJs((logic.*Method)(JsArgument<Args>::From(args)...));
  }
};

// .function("Name", ...) of Logic::Name, converted both ways.
#define KX_OPERATION(Logic, Name) function(#Name, &Bound<&Logic::Name>::Call)

// Registers the enumerators' names of an enum, in order, under core.enums.<name>, frozen.
void RegisterEnum(const char* name, std::initializer_list<const char*> enumerators);
// The same for an enum whose enumerators have numbers of their own.
void RegisterEnum(const char* name, std::initializer_list<std::pair<const char*, int>> enumerators);

// A view of bytes in the module's memory as a Uint8Array, without a copy.
val BytesView(const void* data, std::size_t size);
// A copy of bytes as a Uint8Array of its own.
val BytesCopy(const void* data, std::size_t size);
// The bytes of a Uint8Array (or any array of numbers).
std::vector<std::byte> BytesOf(const val& array);
