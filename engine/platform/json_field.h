// One member of a plain record as JSON sees it: the member's name in the text
// and a pointer to the member. A record lists its members once, in declaration
// order, and JsonRecord uses that list both to write and to read:
//
//   struct PoolData {
//     int Size = 4;
//     bool CanGrow = true;
//     static constexpr auto Fields() {
//       return std::tuple{engine::JsonField{"Size", &PoolData::Size},
//                         engine::JsonField{"CanGrow", &PoolData::CanGrow}};
//     }
//   };
#pragma once

#include <string_view>

namespace engine {

template <class Record, class Member>
struct JsonField {
  constexpr JsonField(std::string_view fieldName, Member Record::*fieldMember)
      : name(fieldName), member(fieldMember) {}

  std::string_view name;
  Member Record::*member;
};

}  // namespace engine
