// Fonts by size and glyph rasterising with SDL_ttf.
#include "platform/sdl/ttf_glyph_source.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <glm/vec2.hpp>

#include "engine/core/log.h"

namespace platform {

std::unique_ptr<TtfGlyphSource> TtfGlyphSource::Create(const TtfFontsDesc& desc, std::string& error) {
  if (desc.fontPaths.empty()) {
    error = "text: no font given";
    return nullptr;
  }
  if (TTF_Init() != 0) {
    error = std::string("text: SDL_ttf did not start: ") + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<TtfGlyphSource> source(new TtfGlyphSource());
  source->started_ = true;
  const auto readable = [](const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file != nullptr) SDL_RWclose(file);
    return file != nullptr;
  };
  for (size_t i = 0; i < desc.fontPaths.size(); ++i) {
    const std::string& path = desc.fontPaths[i];
    if (!readable(path)) {
      error = fmt::format("text: font '{}' could not be read ({})", path, SDL_GetError());
      return nullptr;
    }
    std::string bold = i < desc.boldFontPaths.size() ? desc.boldFontPaths[i] : std::string();
    if (!bold.empty() && !readable(bold)) {
      engine::log::Info("text: the bold face '{}' could not be read; '{}' is emboldened instead", bold, path);
      bold.clear();
    }
    source->fonts_.push_back({.path = path, .boldPath = std::move(bold)});
    // Opening one size proves the file is a font, at start-up rather than at the first label.
    if (source->FontAt(static_cast<int>(source->fonts_.size()) - 1, 32) == nullptr) {
      error = "text: '" + path + "' is not a font SDL_ttf can open (" + TTF_GetError() + ")";
      return nullptr;
    }
  }
  return source;
}

TtfGlyphSource::~TtfGlyphSource() {
  for (Font& font : fonts_) {
    for (auto& [key, face] : font.faces) {
      if (face.handle != nullptr) TTF_CloseFont(face.handle);
    }
  }
  if (started_) TTF_Quit();
}

namespace {

// Widest outline asked of SDL_ttf; the text atlas keeps rings far thinner than this.
constexpr int MAX_OUTLINE_PX = 255;

// The alpha of a rendered glyph into `out` (`width` wide) with its top-left at `at`, clipped.
void CopyAlpha(SDL_Surface* rendered, glm::ivec2 at, int width, int height, std::vector<uint8_t>& out) {
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  if (surface == nullptr) return;
  for (int y = 0; y < surface->h && y + at.y < height; ++y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w && x + at.x < width; ++x) {
      uint32_t pixel;
      std::memcpy(&pixel, row + static_cast<ptrdiff_t>(x) * 4, sizeof(pixel));
      out[static_cast<size_t>(y + at.y) * static_cast<size_t>(width) + static_cast<size_t>(x + at.x)] =
          static_cast<uint8_t>(pixel >> 24);
    }
  }
  SDL_FreeSurface(surface);
}

}  // namespace

TTF_Font* TtfGlyphSource::FontAt(int font, int sizePx, int outlinePx, bool bold) {
  Font& file = fonts_[static_cast<size_t>(font)];
  Face& face = file.faces[static_cast<int>(bold) << 24 | outlinePx];
  if (face.handle == nullptr) {
    const bool ownBold = bold && !file.boldPath.empty();
    face.handle = TTF_OpenFont((ownBold ? file.boldPath : file.path).c_str(), sizePx);
    if (face.handle == nullptr) return nullptr;
    if (bold && !ownBold) TTF_SetFontStyle(face.handle, TTF_STYLE_BOLD);
    if (outlinePx > 0) TTF_SetFontOutline(face.handle, outlinePx);
    face.sizePx = sizePx;
  } else if (face.sizePx != sizePx) {
    if (TTF_SetFontSize(face.handle, sizePx) != 0) return nullptr;
    face.sizePx = sizePx;
  }
  return face.handle;
}

engine::FontMetrics TtfGlyphSource::Metrics(int sizePx) {
  engine::FontMetrics metrics;
  for (int font = 0; font < static_cast<int>(fonts_.size()); ++font) {
    TTF_Font* handle = FontAt(font, sizePx);
    if (handle == nullptr) continue;
    metrics.ascent = std::max(metrics.ascent, TTF_FontAscent(handle));
    metrics.lineHeight = std::max(metrics.lineHeight, TTF_FontLineSkip(handle));
  }
  return metrics;
}

void TtfGlyphSource::Rasterise(uint32_t codepoint, int sizePx, int outlinePx, bool bold, engine::GlyphBitmap& out) {
  int chosen = 0;
  out.advance = 0;
  out.width = out.height = 0;
  out.outline.clear();
  // The regular faces choose the font, so a bold label falls back just as a regular one does.
  for (int font = 0; font < static_cast<int>(fonts_.size()); ++font) {
    TTF_Font* handle = FontAt(font, sizePx);
    if (handle != nullptr && TTF_GlyphIsProvided32(handle, codepoint)) {
      chosen = font;
      break;
    }
  }
  // Bold faces are fonts of their own for kerning: numbered after the regular ones.
  out.font = bold ? chosen + static_cast<int>(fonts_.size()) : chosen;
  TTF_Font* handle = FontAt(chosen, sizePx, 0, bold);
  if (handle == nullptr) return;
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  TTF_GlyphMetrics32(handle, codepoint, &minX, &maxX, &minY, &maxY, &out.advance);
  SDL_Surface* letter = TTF_RenderGlyph32_Blended(handle, codepoint, SDL_Color{255, 255, 255, 255});
  if (letter == nullptr) return;
  const int outline = std::clamp(outlinePx, 0, MAX_OUTLINE_PX);
  TTF_Font* ringFont = outline > 0 ? FontAt(chosen, sizePx, outline, bold) : nullptr;
  SDL_Surface* ring =
      ringFont != nullptr ? TTF_RenderGlyph32_Blended(ringFont, codepoint, SDL_Color{255, 255, 255, 255}) : nullptr;
  // The surface is one line tall, its top at the font's ascent; a glyph reaching left of the pen
  // (negative minX) is shifted right by that much. The ring's surface is the letter's grown by
  // the outline on every side, with the letter at (outline, outline) in it.
  const int grow = ring != nullptr ? outline : 0;
  out.penX = std::max(0, -minX) + grow;
  out.ascent = TTF_FontAscent(handle) + grow;
  out.width = std::max(letter->w + 2 * grow, ring != nullptr ? ring->w : 0);
  out.height = std::max(letter->h + 2 * grow, ring != nullptr ? ring->h : 0);
  const size_t texels = static_cast<size_t>(out.width) * static_cast<size_t>(out.height);
  out.coverage.assign(texels, 0);
  CopyAlpha(letter, glm::ivec2(grow), out.width, out.height, out.coverage);
  SDL_FreeSurface(letter);
  if (ring != nullptr) {
    out.outline.assign(texels, 0);
    CopyAlpha(ring, glm::ivec2(0), out.width, out.height, out.outline);
    SDL_FreeSurface(ring);
  }
}

int TtfGlyphSource::Kerning(int font, uint32_t previous, uint32_t codepoint, int sizePx) {
  const int count = static_cast<int>(fonts_.size());
  if (font < 0 || font >= 2 * count) return 0;
  TTF_Font* handle = FontAt(font % count, sizePx, 0, font >= count);
  return handle != nullptr ? TTF_GetFontKerningSizeGlyphs32(handle, previous, codepoint) : 0;
}

}  // namespace platform
