// One entry of the price table that the publisher's SDK pushes: looked up by its billing point.
#pragma once

#include <cstdint>

namespace quintara {

struct PointConfiglist {
  int32_t Quantity = 0;
  int32_t BillingPoint = 0;  // the product or billing-point number the table is looked up by
  int32_t Price = 0;
};

}  // namespace quintara
