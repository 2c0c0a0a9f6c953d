// The JSON form of the game's stored data (the gift queue), written and read back here. Written
// text is indented by two spaces per level, one member or element per line, members in
// declaration order, a real number always with a fractional part (15.0). Reading matches keys in
// any letter case, skips keys no member has, and leaves members the text lacks as the new record
// made them. Unreadable text never throws: one error line, and the reader gives nothing.
//
//   std::string text = JsonHelper::Serialize(gifts);
//   std::vector<Gift> restored = JsonHelper::DeserializeToList<Gift>(text).value_or(std::vector<Gift>{});
//
// [SECTION] operations  [SECTION] writing  [SECTION] reading
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "game/foundation/json_record.h"

namespace quintara {

namespace detail {
template <class T>
inline constexpr bool IS_JSON_LIST = false;
template <class T, class A>
inline constexpr bool IS_JSON_LIST<std::vector<T, A>> = true;
}  // namespace detail

class JsonHelper {
 public:
  // The generic tree of objects, arrays and values; objects keep their members in text order.
  using Value = nlohmann::ordered_json;

  // [SECTION] operations
  template <class T>
  static std::string Serialize(const T& obj) {
    return Dump(ToJson(obj));
  }
  // A new T read from the text; nothing (logged) when the text is malformed or of the wrong shape.
  template <class T>
  static std::optional<T> Deserialize(std::string_view json) {
    std::optional<Value> tree = Deserialize(json);
    if (!tree) return std::nullopt;
    T result{};
    std::string missing;
    if (!ReadValue(*tree, result, nullptr, missing)) return std::nullopt;
    if (!missing.empty()) engine::log::Error("JSON {}: kept as the new record made them", missing);
    return result;
  }
  // One T per element of a JSON array, in order; "[]" gives an empty list, unreadable text nothing.
  template <class T>
  static std::optional<std::vector<T>> DeserializeToList(std::string_view json) {
    return Deserialize<std::vector<T>>(json);
  }
  static std::optional<Value> Deserialize(std::string_view json);

  // There is no JSON file storage: these do nothing, and Write only formats its object.
  static void Write() {}
  static void Read() {}
  static void Read(std::string_view /*url*/) {}
  template <class T>
  static void Write(const T& jsonObj, std::string_view /*fileName*/, std::string_view /*path*/) {
    Serialize(jsonObj);
  }

 private:
  // Where a value sits in the text, named only when a log line needs it: a chain of member keys
  // and element indices up to the root (a null Path).
  struct Path {
    const Path* parent;
    std::string_view key;  // empty for an array element
    size_t index = 0;
  };

  static std::string Dump(const Value& value);
  static double ShortestDouble(float value);
  static std::string Where(const Path* path);
  static std::string WrongType(const Path* path, const Value& found, std::string_view expected);
  // The member a key names: the exact name first, else the first that matches in any letter case;
  // names.size() when none does.
  static size_t FieldIndex(std::span<const std::string_view> names, std::string_view key);
  // Adds "where has no "key", ..." to `missing` for each member the record's text lacked.
  static void NoteMissing(const Path* path, std::span<const std::string_view> names, std::span<const bool> found,
                          std::string& missing);

  // [SECTION] writing
  template <class V>
  static Value ToJson(const V& value) {
    if constexpr (std::is_enum_v<V>) {
      return static_cast<std::underlying_type_t<V>>(value);
    } else if constexpr (std::is_integral_v<V> || std::is_same_v<V, std::string>) {  // bool included
      return value;
    } else if constexpr (std::is_floating_point_v<V>) {
      // JSON has no NaN or infinity; 0.0 keeps the text readable.
      ENGINE_CHECK_OR_RETURN(std::isfinite(value), Value(0.0), "JSON cannot hold {}: written as 0.0", value);
      if constexpr (std::is_same_v<V, float>) return ShortestDouble(value);
      return static_cast<double>(value);
    } else if constexpr (detail::IS_JSON_LIST<V>) {
      Value array = Value::array();
      for (const auto& element : value) array.push_back(ToJson(element));
      return array;
    } else if constexpr (JsonRecord<V>) {
      Value object = Value::object();
      std::apply([&](const auto&... field) { ((object[std::string(field.name)] = ToJson(value.*field.member)), ...); },
                 V::JsonFields());
      return object;
    } else {
      static_assert(sizeof(V) == 0, "JsonHelper writes bools, numbers, enumerations, strings, vectors and records");
    }
  }

  // [SECTION] reading
  // False (logged) when the value has the wrong shape for V; `out` is then partly read. Members
  // the text lacks are noted in `missing`, logged once the whole read has succeeded.
  template <class V>
  static bool ReadValue(const Value& json, V& out, const Path* path, std::string& missing) {
    if constexpr (std::is_same_v<V, bool>) {
      ENGINE_CHECK_OR_RETURN(json.is_boolean(), false, "{}", WrongType(path, json, "true or false"));
      out = json.get<bool>();
    } else if constexpr (std::is_same_v<V, std::string>) {
      ENGINE_CHECK_OR_RETURN(json.is_string(), false, "{}", WrongType(path, json, "a string"));
      out = json.get<std::string>();
    } else if constexpr (std::is_enum_v<V>) {
      std::underlying_type_t<V> raw{};
      if (!ReadValue(json, raw, path, missing)) return false;
      out = static_cast<V>(raw);
    } else if constexpr (std::is_integral_v<V>) {
      const bool fits = json.is_number_unsigned()  ? std::in_range<V>(json.get<uint64_t>())
                        : json.is_number_integer() ? std::in_range<V>(json.get<int64_t>())
                                                   : false;
      ENGINE_CHECK_OR_RETURN(fits, false, "{}",
                             WrongType(path, json,
                                       fmt::format("an integer from {} to {}", std::numeric_limits<V>::min(),
                                                   std::numeric_limits<V>::max())));
      out = json.is_number_unsigned() ? static_cast<V>(json.get<uint64_t>()) : static_cast<V>(json.get<int64_t>());
    } else if constexpr (std::is_floating_point_v<V>) {
      const bool fits = json.is_number() && std::abs(json.get<double>()) <= std::numeric_limits<V>::max();
      ENGINE_CHECK_OR_RETURN(fits, false, "{}", WrongType(path, json, "a number"));
      out = static_cast<V>(json.get<double>());
    } else if constexpr (detail::IS_JSON_LIST<V>) {
      ENGINE_CHECK_OR_RETURN(json.is_array(), false, "{}", WrongType(path, json, "an array"));
      out.clear();
      out.reserve(json.size());
      for (size_t i = 0; i < json.size(); ++i) {
        const Path element{path, {}, i};
        typename V::value_type item{};
        if (!ReadValue(json[i], item, &element, missing)) return false;
        out.push_back(std::move(item));
      }
    } else if constexpr (JsonRecord<V>) {
      ENGINE_CHECK_OR_RETURN(json.is_object(), false, "{}", WrongType(path, json, "an object"));
      return ReadRecord(json, out, path, missing);
    } else {
      static_assert(sizeof(V) == 0, "JsonHelper reads bools, numbers, enumerations, strings, vectors and records");
    }
    return true;
  }

  // Members are read in the text's order, so of two keys for one member the later one wins.
  template <JsonRecord V>
  static bool ReadRecord(const Value& json, V& out, const Path* path, std::string& missing) {
    static constexpr auto FIELDS = V::JsonFields();
    static constexpr size_t COUNT = std::tuple_size_v<decltype(FIELDS)>;
    static constexpr std::array<std::string_view, COUNT> NAMES =
        std::apply([](const auto&... field) { return std::array<std::string_view, COUNT>{field.name...}; }, FIELDS);
    std::array<bool, COUNT> found{};
    for (const auto& item : json.items()) {
      const size_t index = FieldIndex(NAMES, item.key());
      if (index == COUNT) continue;
      found[index] = true;
      const Path member{path, NAMES[index]};
      bool read = true;
      size_t at = 0;
      std::apply(
          [&](const auto&... field) {
            ((at++ == index ? void(read = ReadValue(item.value(), out.*field.member, &member, missing)) : void()), ...);
          },
          FIELDS);
      if (!read) return false;
    }
    NoteMissing(path, NAMES, found, missing);
    return true;
  }
};

}  // namespace quintara
