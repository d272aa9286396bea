/*
 * Converts the core's plot types into plain JavaScript objects and moves bytes between module
 * memory and Uint8Arrays. Enum names are gathered while the binding blocks register and are handed
 * to the page later, in one frozen object per enum. EnumsObject must therefore run after
 * registration has finished. BytesView shares memory with the module, while BytesCopy and BytesOf
 * copy.
 */
#include "web/js_value.h"

#include <cstddef>
#include <variant>

val ToJs(const PlotColour& v) {
  return JsObject().KX_FIELD(red).KX_FIELD(green).KX_FIELD(blue);
}

val ToJs(const PlotPoint& v) {
  return JsObject().KX_FIELD(x).KX_FIELD(y);
}

// Tags each item with kind ("rect", "line" or "pixel") so the page can switch on it. Each branch
// rebinds v, the name KX_FIELD reads from.
val ToJs(const PlotItem& item) {
  if (const auto* rect = std::get_if<PlotFilledRect>(&item)) {
    const PlotFilledRect& v = *rect;
    return JsObject()
        .Field("kind", "rect")
        .KX_FIELD(left)
        .KX_FIELD(top)
        .KX_FIELD(width)
        .KX_FIELD(height)
        .KX_FIELD(colour);
  }
  if (const auto* line = std::get_if<PlotLine>(&item)) {
    const PlotLine& v = *line;
    return JsObject().Field("kind", "line").KX_FIELD(from).KX_FIELD(to).KX_FIELD(colour);
  }
  // Once rect and line are handled, std::get takes the pixel. It would throw
  // std::bad_variant_access for any other alternative.
  const PlotPixel& v = std::get<PlotPixel>(item);
  return JsObject().Field("kind", "pixel").KX_FIELD(at).KX_FIELD(colour);
}

namespace {

// The enums' names, gathered while the bindings register and handed to JavaScript once the
// runtime runs: values cannot be made before it has registered its own types.
std::vector<std::pair<std::string, std::vector<std::pair<std::string, int>>>>& Enums() {
  // A function-local static is built on first use, so RegisterEnum calls from other files' static
  // binding blocks find it ready whatever their order.
  static std::vector<std::pair<std::string, std::vector<std::pair<std::string, int>>>> enums;
  return enums;
}

val EnumsObject() {
  val enums = val::object();
  for (const auto& [name, enumerators] : Enums()) {
    val object = val::object();
    for (const auto& [enumerator, number] : enumerators) object.set(enumerator, number);
    // Frozen, so the page cannot change an enum's numbers.
    enums.set(name, val::global("Object").call<val>("freeze", object));
  }
  return enums;
}

}  // namespace

void RegisterEnum(const char* name, std::initializer_list<const char*> enumerators) {
  std::vector<std::pair<std::string, int>> numbered;
  int index = 0;
  for (const char* enumerator : enumerators) {
    // An empty name holds a number the enum leaves out.
    if (*enumerator != 0) numbered.emplace_back(enumerator, index);
    ++index;
  }
  Enums().emplace_back(name, std::move(numbered));
}

void RegisterEnum(const char* name,
                  std::initializer_list<std::pair<const char*, int>> enumerators) {
  std::vector<std::pair<std::string, int>> numbered;
  // Each name keeps the number it was given, so gaps and any order are allowed.
  for (const auto& [enumerator, number] : enumerators) numbered.emplace_back(enumerator, number);
  Enums().emplace_back(name, std::move(numbered));
}

EMSCRIPTEN_BINDINGS(kx_enums) {
  emscripten::function("EnumsObject", &EnumsObject);
}

val BytesView(const void* data, std::size_t size) {
  // No copy is made. The view reads the module's memory directly.
  return val(emscripten::typed_memory_view(size, static_cast<const unsigned char*>(data)));
}

val BytesCopy(const void* data, std::size_t size) {
  // Copying into a new Uint8Array gives JavaScript its own buffer, independent of the module's
  // memory.
  return val::global("Uint8Array").new_(BytesView(data, size));
}

std::vector<std::byte> BytesOf(const val& array) {
  // Sized from the array's length, so an empty array gives an empty vector.
  std::vector<std::byte> bytes(array["length"].as<std::size_t>());
  // Copied by the JavaScript engine in one go, not element by element.
  BytesView(bytes.data(), bytes.size()).call<void>("set", array);
  return bytes;
}
