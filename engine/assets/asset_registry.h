// The named assets of the running game: clips, sprites, fonts, mixer groups and
// templates, each kind with its own names. Scene load steps fill it (decoded
// files, things the game makes in code); data assets name what is in it, and
// Resolve turns every name in a loaded record into the asset or an error.
// An engine service; main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/asset_kind.h"
#include "engine/assets/asset_ref.h"
#include "engine/core/engine.h"
#include "engine/core/outcome.h"
#include "engine/platform/json_record.h"

namespace engine {

class AudioMixer;

class AssetRegistry : public EngineService {
 public:
  // The bundled typefaces, always there.
  static constexpr std::string_view kRegularFont = "DejaVuSans";
  static constexpr std::string_view kBoldFont = "DejaVuSans-Bold";

  AssetRegistry();
  ~AssetRegistry() override;

  // Registers an asset under a name. Fails, changing nothing, for an empty name,
  // no asset, or a name that this kind already has.
  template <AssetKindType T>
  Outcome<void> Add(std::string name, typename AssetKind<T>::Pointer asset) {
    if (name.empty()) return Outcome<void>::Failure(fmt::format("a {} needs a name", AssetKind<T>::kName));
    if (!asset) return Outcome<void>::Failure(fmt::format("no {} given for '{}'", AssetKind<T>::kName, name));
    auto& entries = TableOf<T>().entries;
    if (entries.contains(name))
      return Outcome<void>::Failure(fmt::format("a {} named '{}' is registered already", AssetKind<T>::kName, name));
    entries.emplace(std::move(name), std::move(asset));
    return Outcome<void>::Success();
  }

  // Every group of the mixer, under the group's name (its master as "Master");
  // the references keep the mixer alive. Fails, registering none, when a group's
  // name is taken.
  Outcome<void> AddMixer(std::shared_ptr<AudioMixer> mixer);

  // nullptr when this kind has nothing of that name.
  template <AssetKindType T>
  typename AssetKind<T>::Pointer Find(std::string_view name) const {
    const Table<T>* table = FindTable<T>();
    if (!table) return nullptr;
    auto found = table->entries.find(name);
    return found == table->entries.end() ? nullptr : found->second;
  }

  template <AssetKindType T>
  bool Contains(std::string_view name) const {
    return Find<T>(name) != nullptr;
  }

  // The names of this kind, sorted.
  template <AssetKindType T>
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    if (const Table<T>* table = FindTable<T>())
      for (const auto& entry : table->entries) names.push_back(entry.first);
    return names;
  }

  // Resolves every asset reference in the record, at any depth. The first name
  // that this registry does not have fails with the member's path and the name
  // ("member 'Sounds.ButtonClick.Clip': no clip named 'Clik' (there are: Click,
  // Coin)"); a required reference that names nothing fails too.
  template <JsonRecordType R>
  Outcome<void> Resolve(R& record) const {
    std::string error;
    JsonRecord::Visit<IsAssetRef>(record,
                                  [&](auto& ref, const std::string& where) { return ResolveOne(ref, where, error); });
    if (!error.empty()) return Outcome<void>::Failure(std::move(error));
    return Outcome<void>::Success();
  }

 private:
  struct TableBase {
    virtual ~TableBase() = default;
  };
  template <class T>
  struct Table : TableBase {
    std::map<std::string, typename AssetKind<T>::Pointer, std::less<>> entries;
  };

  template <class T>
  Table<T>& TableOf() {
    auto& slot = _tables[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<Table<T>>();
    return static_cast<Table<T>&>(*slot);
  }

  template <class T>
  const Table<T>* FindTable() const {
    auto found = _tables.find(std::type_index(typeid(T)));
    return found == _tables.end() ? nullptr : static_cast<const Table<T>*>(found->second.get());
  }

  template <class Ref>
  bool ResolveOne(Ref& ref, const std::string& where, std::string& error) const {
    using T = std::remove_const_t<typename Ref::Element>;
    if (!ref.Names()) {
      if (Ref::kOptional) return true;
      error = JsonRecord::MemberError(where, fmt::format("names no {}", AssetKind<T>::kName));
      return false;
    }
    auto asset = Find<T>(ref.Name());
    if (!asset) {
      error = JsonRecord::MemberError(
          where, fmt::format("no {} named '{}' ({})", AssetKind<T>::kName, ref.Name(), Known(Names<T>())));
      return false;
    }
    ref.Resolve(std::move(asset));
    return true;
  }

  static std::string Known(const std::vector<std::string>& names);

  std::map<std::type_index, std::unique_ptr<TableBase>> _tables;
};

}  // namespace engine
