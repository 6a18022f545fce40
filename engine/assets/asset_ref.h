// A reference by name from a data asset to a clip, sprite, font, mixer group or
// template. The text holds the name; loading the asset resolves it through the
// AssetRegistry, so that a wrong name fails the load (naming the file, the
// member and the name) and a resolved reference is never empty during play.
//
// A required reference (the default) must name something; an optional one may
// be left out or null, and then stays empty. A member named like its type spells
// the type qualified, or the class would change what the name means:
//   engine::AssetRef<engine::AudioClip> AudioClip;
#pragma once

#include <string>
#include <utility>

#include "engine/assets/asset_kind.h"
#include "engine/platform/json_record.h"

namespace engine {

enum class AssetPresence { Required, Optional };

template <AssetKindType T, AssetPresence Presence = AssetPresence::Required>
class AssetRef {
 public:
  using Kind = AssetKind<T>;
  using Pointer = typename Kind::Pointer;
  using Element = typename Pointer::element_type;
  static constexpr bool kOptional = Presence == AssetPresence::Optional;

  AssetRef() = default;
  explicit AssetRef(std::string name) : _name(std::move(name)) {}

  // The name as the data asset wrote it; empty when it names nothing.
  const std::string& Name() const { return _name; }
  bool Names() const { return !_name.empty(); }

  // The asset, once resolved; nullptr before (and for an optional reference that names nothing).
  Element* Get() const { return _asset.get(); }
  const Pointer& Shared() const { return _asset; }
  explicit operator bool() const { return _asset != nullptr; }
  Element* operator->() const { return _asset.get(); }
  Element& operator*() const { return *_asset; }

  // The registry's side: the asset that the name stands for.
  void Resolve(Pointer asset) { _asset = std::move(asset); }

 private:
  std::string _name;
  Pointer _asset;
};

template <class T>
struct IsAssetRef : std::false_type {};
template <class T, AssetPresence P>
struct IsAssetRef<AssetRef<T, P>> : std::true_type {};

// The name as a JSON string; an empty one as null.
template <class T, AssetPresence P>
struct JsonCodec<AssetRef<T, P>> {
  static void Write(nlohmann::ordered_json& out, const AssetRef<T, P>& ref) {
    if (ref.Names()) {
      out = ref.Name();
    } else {
      out = nullptr;
    }
  }
  static bool Read(const nlohmann::ordered_json& in, AssetRef<T, P>& ref, const std::string& where,
                   std::string& error) {
    if (in.is_null()) {
      ref = AssetRef<T, P>();
      return true;
    }
    if (!in.is_string()) {
      error = JsonRecord::MemberError(
          where, fmt::format("expected the name of a {}, found {}", AssetKind<T>::kName, in.type_name()));
      return false;
    }
    ref = AssetRef<T, P>(in.get<std::string>());
    return true;
  }
};

template <class T>
using OptionalAssetRef = AssetRef<T, AssetPresence::Optional>;

}  // namespace engine
