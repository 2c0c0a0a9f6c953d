// SDL2's reading of the locale variables, with its limits, so that a run that has SDL loaded and
// one that has not choose the same language.
#include "platform/desktop/preferred_locales.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace platform {
namespace {

// SDL reads the variables into a buffer of this size with its terminator, cutting what is longer.
constexpr size_t BUFFER = 128;

void AppendCut(std::string& to, std::string_view what) {
  to.append(what.substr(0, BUFFER - 1 - std::min(to.size(), BUFFER - 1)));
}

// One entry of the colon-separated list: its encoding (".UTF-8") and modifier ("@euro") cut off;
// the "C" locale names no language.
void AddEntry(std::string& csv, std::string_view entry) {
  entry = entry.substr(0, entry.find('.'));
  entry = entry.substr(0, entry.find('@'));
  if (entry.empty() || entry == "C") return;
  if (!csv.empty()) AppendCut(csv, ",");
  AppendCut(csv, entry);
}

}  // namespace

std::vector<std::string> PreferredLocales() {
  std::string list;
  if (const char* lang = std::getenv("LANG")) AppendCut(list, lang);
  if (const char* fallbacks = std::getenv("LANGUAGE")) {
    if (!list.empty()) AppendCut(list, ":");
    AppendCut(list, fallbacks);
  }
  std::string csv;
  for (size_t from = 0;;) {
    const size_t colon = list.find(':', from);
    AddEntry(csv, std::string_view(list).substr(from, colon == std::string::npos ? std::string::npos : colon - from));
    if (colon == std::string::npos) break;
    from = colon + 1;
  }
  // Each entry as SDL splits it, in place: leading spaces skipped, its first character always the
  // language's, the language and the country each ended at a space, the country after the last
  // underscore.
  std::vector<std::string> tags;
  const auto at = [&csv](size_t i) { return i < csv.size() ? csv[i] : '\0'; };
  for (size_t p = 0;;) {
    while (at(p) == ' ') ++p;
    if (at(p) == '\0') break;
    const size_t language = p++;
    size_t country = std::string::npos;
    for (;;) {
      const char c = at(p);
      if (c == '_' || c == ' ' || c == ',') csv[p++] = '\0';
      if (c == '_') country = p;
      if (c == ',' || c == '\0') break;
      if (c != '_' && c != ' ') ++p;
    }
    std::string tag = csv.c_str() + language;
    if (country != std::string::npos) tag.append("_").append(csv.c_str() + country);
    tags.push_back(std::move(tag));
  }
  return tags;
}

}  // namespace platform
