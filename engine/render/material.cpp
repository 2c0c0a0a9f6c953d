// Material colour properties by name.
#include "engine/render/material.h"

#include "engine/core/check.h"
#include "engine/core/log.h"

namespace engine {

// Reaches the two colours by property name; an unknown name changes nothing when set and reads as
// the main colour.
void Material::SetColor(std::string_view property, const Color& c) {
  ENGINE_CHECK_OR_RETURN(property == COLOR || property == EMISSION_COLOR, ,
                         "material \"{}\" has no colour property \"{}\"", name_, property);
  (property == COLOR ? color_ : emission_) = c;
}

Color Material::GetColor(std::string_view property) const {
  // Returned before the check, which then has only the main colour's name to accept.
  if (property == EMISSION_COLOR) return emission_;
  ENGINE_CHECK_OR_RETURN(property == COLOR, color_, "material \"{}\" has no colour property \"{}\"", name_, property);
  return color_;
}

}  // namespace engine
