// Materials: a main colour ("_Color") and an emission colour ("_EmissionColor"), shared by many
// renderers or copied per object. Changing a shared material shows on every renderer using it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class Material {
 public:
  static constexpr std::string_view COLOR = "_Color";
  static constexpr std::string_view EMISSION_COLOR = "_EmissionColor";

  explicit Material(std::string name, Color color = Color(1.0f), Color emission = Color(0, 0, 0, 1))
      : name_(std::move(name)), color_(color), emission_(emission), key_(NextKey()) {}
  // A copy is a material of its own: it draws in its own batch.
  Material(const Material& other)
      : name_(other.name_), color_(other.color_), emission_(other.emission_), key_(NextKey()) {}
  Material& operator=(const Material&) = delete;

  const std::string& Name() const { return name_; }
  uint32_t Key() const { return key_; }
  Color GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  Color Emission() const { return emission_; }
  // By property name; an unknown property is logged and ignored.
  void SetColor(std::string_view property, const Color& c);
  Color GetColor(std::string_view property) const;

 private:
  static uint32_t NextKey() {
    static std::atomic<uint32_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }
  std::string name_;
  Color color_;
  Color emission_;
  uint32_t key_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
