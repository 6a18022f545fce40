// Data files written by hand name enumerators by their names ("Mission3",
// "SetToColor"), not by numbers that shift when a value is added. Specialise
// engine::JsonCodec for a named enumeration with this:
//
//   template <> struct engine::JsonCodec<game::MissionController::MissionType>
//       : game::EnumNameCodec<game::MissionController::MissionType> {};
//
// Only records that hold the enumeration itself are affected; the save record
// stores its enumerations as plain integers and keeps doing so.
#pragma once

#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/core/enum_names.h"
#include "engine/platform/json_record.h"

namespace game {

template <engine::NamedEnum E>
struct EnumNameCodec {
  static void Write(nlohmann::ordered_json& out, const E& value) { out = engine::EnumNames::Name(value); }
  static bool Read(const nlohmann::ordered_json& in, E& value, const std::string& where, std::string& error) {
    if (!in.is_string()) {
      error = engine::JsonRecord::MemberError(
          where, fmt::format("expected one of the names {}, found {}", engine::EnumNames::List<E>(), in.type_name()));
      return false;
    }
    std::optional<E> parsed = engine::EnumNames::Parse<E>(in.get<std::string>());
    if (!parsed) {
      error = engine::JsonRecord::MemberError(
          where, fmt::format("'{}' is not one of its names ({})", in.get<std::string>(), engine::EnumNames::List<E>()));
      return false;
    }
    value = *parsed;
    return true;
  }
};

}  // namespace game
