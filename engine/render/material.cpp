// Material colour properties by name.
#include "engine/render/material.h"

#include "engine/core/log.h"

namespace engine {

void Material::SetColor(std::string_view property, const Color& c) {
  if (property == COLOR) {
    color_ = c;
  } else if (property == EMISSION_COLOR) {
    emission_ = c;
  } else {
    log::Error("material \"{}\" has no colour property \"{}\"", name_, property);
  }
}

Color Material::GetColor(std::string_view property) const {
  if (property == EMISSION_COLOR) return emission_;
  if (property != COLOR) log::Error("material \"{}\" has no colour property \"{}\"", name_, property);
  return color_;
}

}  // namespace engine
