/*
 * Keeps a list of named value writers, each tied to an owning object by a handle. Lookups go
 * through FindLive, which prunes dead owners first, so Read reaches a writer only while its owner
 * is alive. Each successful read stores its result in one shared slot, replacing the previous one.
 */
#include "engine/core/dump_registry.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr std::array<std::string_view, 5> EngineFields = {"frame", "time", "timeScale", "scene", "ui"};
}

std::span<const std::string_view> DumpRegistry::EngineFieldNames() { return EngineFields; }

DumpRegistry& DumpRegistry::Current() { return Engine::Current().Service<DumpRegistry>(); }

DumpRegistry::FieldId DumpRegistry::Add(Object& owner, std::string_view name, Writer writer) {
  auto refuse = [&](const char* why) {
    Log::Error(fmt::format("Dump field '{}' not added: {}", name, why));
    return FieldId{0};
  };
  if (name.empty()) return refuse("it has no name");
  if (name.find('.') != std::string_view::npos) return refuse("a dot in a name would break dotted paths");
  if (std::find(EngineFields.begin(), EngineFields.end(), name) != EngineFields.end())
    return refuse("the engine writes that field itself");
  if (!writer) return refuse("it has no function for its value");
  // FindLive prunes first, so a name whose owner is no longer alive can be taken again.
  if (FindLive(name)) return refuse("another live field has that name");
  Field field{_nextId++, Handle<Object>(owner), std::string(name), std::move(writer)};
  _fields.push_back(std::move(field));
  return _fields.back().id;
}

// Ids start at 1, so the 0 from a refused Add matches nothing here.
void DumpRegistry::Remove(FieldId id) {
  std::erase_if(_fields, [id](const Field& f) { return f.id == id; });
}

bool DumpRegistry::Has(std::string_view name) { return FindLive(name) != nullptr; }

const DumpValue* DumpRegistry::Read(std::string_view name) {
  Field* field = FindLive(name);
  if (!field) return nullptr;
  // Copied out first: the writer may add or remove fields.
  Writer writer = field->writer;
  _lastRead = writer();
  return &_lastRead;
}

void DumpRegistry::WriteInto(DumpValue& record) {
  // Names returns copies and Read looks each one up again, so a field removed by an earlier writer
  // is skipped, and one added meanwhile waits for the next call.
  for (const std::string& name : Names())
    if (const DumpValue* value = Read(name)) record.Set(name, *value);
}

std::vector<std::string> DumpRegistry::Names() {
  Prune();
  std::vector<std::string> names;
  names.reserve(_fields.size());
  for (const Field& f : _fields) names.push_back(f.name);
  return names;
}

void DumpRegistry::Prune() {
  std::erase_if(_fields, [](const Field& f) { return !f.owner.Alive(); });
}

// The result points into _fields: adding, removing or pruning may invalidate it.
DumpRegistry::Field* DumpRegistry::FindLive(std::string_view name) {
  Prune();
  for (Field& f : _fields)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace engine
