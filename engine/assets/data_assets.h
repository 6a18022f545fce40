// The data assets the game has loaded, one record per type: the showcase's
// colours and texts, later the audio, mission and shop assets. A scene load
// step puts each record here once (loading the scene again keeps the first);
// components take the shared record when they are built. Records are read-only
// to their users except where the game says otherwise (mission counters), which
// take GetMutable. An engine service; main thread only.
#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <utility>

#include "engine/core/engine.h"

namespace engine {

class DataAssets : public EngineService {
 public:
  template <class R>
  void Keep(std::shared_ptr<R> record) {
    _records[std::type_index(typeid(R))] = std::move(record);
  }

  template <class R>
  bool Has() const {
    return _records.contains(std::type_index(typeid(R)));
  }

  // nullptr when no record of that type was loaded.
  template <class R>
  std::shared_ptr<const R> Get() const {
    return GetMutable<R>();
  }

  template <class R>
  std::shared_ptr<R> GetMutable() const {
    auto found = _records.find(std::type_index(typeid(R)));
    if (found == _records.end()) return nullptr;
    return std::static_pointer_cast<R>(found->second);
  }

 private:
  std::map<std::type_index, std::shared_ptr<void>> _records;
};

}  // namespace engine
