/*
 * Keeps a table of slots that turns a slot number and generation back into an object pointer.
 * Constructing an Object claims a slot and destroying it gives the slot back, so the generation
 * kept there decides whether an older pair still resolves.
 */
#include "engine/core/object.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 0;
};

struct Table {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::uint32_t live = 0;
};

// Built on first use, so an Object constructed during static initialization already finds the
// table ready.
Table& T() {
  static Table table;
  return table;
}

}  // namespace

Object::Object() { ObjectRegistry::Register(this, _slot, _generation); }

// Runs after derived destructors, so handles still resolve to the object while those execute.
Object::~Object() { ObjectRegistry::Unregister(_slot); }

Object* ObjectRegistry::Resolve(std::uint32_t slot, std::uint32_t generation) {
  Table& t = T();
  if (slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

std::uint32_t ObjectRegistry::LiveCount() { return T().live; }

void ObjectRegistry::StopOnDeadHandle(const char* where, std::uint32_t slot, std::uint32_t generation) {
  if (generation == 0)
    std::fprintf(stderr, "Handle dereferenced while empty (it never pointed at an object) in %s\n", where);
  else
    std::fprintf(stderr, "Handle dereferenced while dead (slot %u, generation %u: its object was freed) in %s\n",
                 slot, generation, where);
  std::fflush(stderr);
  std::abort();
}

void ObjectRegistry::Register(Object* object, std::uint32_t& slot, std::uint32_t& generation) {
  Table& t = T();
  if (t.freeSlots.empty()) {
    t.slots.push_back({});
    slot = static_cast<std::uint32_t>(t.slots.size() - 1);
  } else {
    // The most recently freed slot is reused first.
    slot = t.freeSlots.back();
    t.freeSlots.pop_back();
  }
  Slot& s = t.slots[slot];
  // Generation 0 is reserved for "no object", so a fresh slot starts at 1.
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  s.object = object;
  generation = s.generation;
  ++t.live;
}

void ObjectRegistry::Unregister(std::uint32_t slot) {
  Table& t = T();
  Slot& s = t.slots[slot];
  s.object = nullptr;
  // Registering bumps the generation too: a slot's first object gets 1, freeing it leaves 2, and
  // the next occupant gets 3, so a handle holding 1 fails the comparison in Resolve.
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  t.freeSlots.push_back(slot);
  --t.live;
}

}  // namespace engine
