// How a record names its members for JsonHelper: a static JsonFields() that lists each member once,
// in declaration order, which is also the order they are written in.
//
//   struct Gift {
//     GiftType currType = GiftType::Gift1Min;
//     double duration = 0.0;
//     int coin = 0;
//     static constexpr auto JsonFields() {
//       return std::tuple{JsonField{"currType", &Gift::currType}, JsonField{"duration", &Gift::duration},
//                         JsonField{"coin", &Gift::coin}};
//     }
//   };
//
// A member may be a bool, an integer, a real number, an enumeration (written as its integer), a
// string, a std::vector of any of these, or another record.
#pragma once

#include <string_view>
#include <tuple>

namespace quintara {

template <class Record, class Member>
struct JsonField {
  constexpr JsonField(std::string_view fieldName, Member Record::*fieldMember) : name(fieldName), member(fieldMember) {}

  std::string_view name;  // the key in the text, as written; reading matches it in any letter case
  Member Record::*member;
};

template <class T>
concept JsonRecord = requires {
  std::tuple_size<decltype(T::JsonFields())>::value;
};

}  // namespace quintara
