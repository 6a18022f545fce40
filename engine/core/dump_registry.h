// The fields that a scripted run's `dump` writes beside the engine's own, and
// that `expect` and `wait-until` read. Game code registers a field with the
// object whose state it shows (usually the component itself) and a function
// that returns the value; the field goes with its owner:
//
//   void CoinCounter::Awake() {
//     engine::DumpRegistry::Current().Add(*this, "coins", [this] { return engine::DumpValue(_coins); });
//   }
//
// A field whose owner has been destroyed is never called and is dropped; Remove
// takes one away earlier. Values are read only when a run asks for them (a dump,
// a check), never each frame, so a field may build its value freely.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dump_value.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace engine {

class DumpRegistry final : public EngineService {
 public:
  using Writer = std::function<DumpValue()>;
  using FieldId = std::uint32_t;  // 0: no field

  // The names the engine writes itself, in the order a dump starts with them.
  static std::span<const std::string_view> EngineFieldNames();

  // The engine's registry, made on first use.
  static DumpRegistry& Current();

  // Adds a field; returns 0 and logs an error when the name is empty, has a
  // dot, is one of the engine's own or is held by a live field already.
  FieldId Add(Object& owner, std::string_view name, Writer writer);
  void Remove(FieldId id);

  // Is a field of that name registered with a live owner?
  bool Has(std::string_view name);
  // The current value of a field, or nullptr when there is none (Has is false).
  // Valid until the next call on the registry.
  const DumpValue* Read(std::string_view name);
  // Sets every live field into the record, in the order they were added.
  void WriteInto(DumpValue& record);
  // The names of the live fields, in the order they were added.
  std::vector<std::string> Names();

 private:
  struct Field {
    FieldId id = 0;
    Handle<Object> owner;
    std::string name;
    Writer writer;
  };

  // Drops fields whose owner is gone.
  void Prune();
  Field* FindLive(std::string_view name);

  std::vector<Field> _fields;
  FieldId _nextId = 1;
  DumpValue _lastRead;
};

}  // namespace engine
