// The JSON text form of stored data: parsing, layout and the log lines of unreadable text.
#include "game/foundation/json_helper.h"

#include <charconv>

#include "engine/core/log.h"

namespace quintara {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<JsonHelper::Value> JsonHelper::Deserialize(std::string_view json) {
  std::string error;
  try {
    return Value::parse(json.begin(), json.end());
  } catch (const nlohmann::json::exception& e) {  // malformed text, or a number too large for a double
    error = e.what();
  }
  ENGINE_CHECK_OR_RETURN(error.empty(), std::nullopt, "JSON text is malformed ({}): nothing read", error);
  return std::nullopt;
}

std::string JsonHelper::Dump(const Value& value) {
  // Bytes that are not UTF-8 are written as U+FFFD rather than failing the whole text.
  return value.dump(2, ' ', false, Value::error_handler_t::replace);
}

// A float's own shortest text (0.1) read as a double, so it is written as 0.1 and not as the
// double nearest the float (0.10000000149011612); reading it back gives the same float.
double JsonHelper::ShortestDouble(float value) {
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, value).ptr;
  double result = 0.0;
  std::from_chars(text, end, result);
  return result;
}

std::string JsonHelper::Where(const Path* path) {
  std::string where;
  for (const Path* p = path; p != nullptr; p = p->parent) {
    where.insert(0, p->key.empty() ? fmt::format("[{}]", p->index) : fmt::format(".{}", p->key));
  }
  if (where.empty()) return "text";
  if (where.front() == '.') where.erase(0, 1);
  return where;
}

std::string JsonHelper::WrongType(const Path* path, const Value& found, std::string_view expected) {
  std::string what;
  switch (found.type()) {
    case Value::value_t::string:
      what = "a string";
      break;
    case Value::value_t::array:
      what = "an array";
      break;
    case Value::value_t::object:
      what = "an object";
      break;
    default:  // numbers, true, false and null are shown as written
      what = found.dump();
      break;
  }
  return fmt::format("JSON {} is {} where {} is expected: nothing read", Where(path), what, expected);
}

size_t JsonHelper::FieldIndex(std::span<const std::string_view> names, std::string_view key) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == key) return i;
  }
  for (size_t i = 0; i < names.size(); ++i) {
    if (SameIgnoringCase(names[i], key)) return i;
  }
  return names.size();
}

void JsonHelper::NoteMissing(const Path* path, std::span<const std::string_view> names, std::span<const bool> found,
                             std::string& missing) {
  const size_t before = missing.size();
  for (size_t i = 0; i < names.size(); ++i) {
    if (found[i]) continue;
    if (missing.size() == before)
      missing += fmt::format("{}{} has no ", before == 0 ? "" : "; ", Where(path));
    else
      missing += ", ";
    missing += fmt::format("\"{}\"", names[i]);
  }
}

}  // namespace quintara
