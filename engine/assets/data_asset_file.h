// Reads a data asset: a JSON file under the asset folder's data/ (see
// AssetFolder) into a typed record. The record's Fields() list says what the
// file holds; a member the record does not declare is an error (a misspelt name
// must not silently keep a default), and every asset reference is resolved
// through the registry. Every error starts with the file's name as given
// ("data/showcase.json: member 'ClickSound': no clip named 'Clik' (...)").
#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/assets/asset_registry.h"
#include "engine/core/outcome.h"
#include "engine/platform/json_record.h"

namespace engine {

class DataAssetFile {
 public:
  // `relativePath` inside the asset folder, "data/showcase.json".
  template <JsonRecordType R>
  static Outcome<R> Load(std::string_view relativePath, const AssetRegistry& registry) {
    auto text = ReadText(relativePath);
    if (!text) return Outcome<R>::Failure(text.Error());
    return FromText<R>(relativePath, text.Value(), registry);
  }

  // `fileName` only labels the errors.
  template <JsonRecordType R>
  static Outcome<R> FromText(std::string_view fileName, std::string_view text, const AssetRegistry& registry) {
    auto json = JsonRecord::Parse(text);
    if (!json) return Outcome<R>::Failure(fmt::format("{}: {}", fileName, json.Error()));
    if (!json.Value().is_object())
      return Outcome<R>::Failure(fmt::format("{}: expected an object, found {}", fileName, json.Value().type_name()));
    R record{};
    if (auto read = JsonRecord::ReadInto(json.Value(), record, {.rejectUnknownMembers = true}); !read)
      return Outcome<R>::Failure(fmt::format("{}: {}", fileName, read.Error()));
    if (auto resolved = registry.Resolve(record); !resolved)
      return Outcome<R>::Failure(fmt::format("{}: {}", fileName, resolved.Error()));
    return Outcome<R>::Success(std::move(record));
  }

 private:
  static Outcome<std::string> ReadText(std::string_view relativePath);
};

}  // namespace engine
