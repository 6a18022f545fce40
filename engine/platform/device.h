// What the game may know about the machine it runs on: model, a per-install
// identifier, operating system, processor, memory, graphics and screen, and the
// IPv4 addresses of the machine's own host name. The debug overlay shows most
// of it; the custom banner's feed query sends the model, the identifier and one
// address.
//
// The identifier is not taken from the hardware or from /etc/machine-id, which
// would let every program that sees it follow the machine: it is a random
// UUID made on the first run and kept in the data folder (kIdentifierFileName),
// so it stays the same from run to run and goes away with the game's data.
//
// An engine service (Engine::Current().Service<Device>()); tests may make their
// own. Main thread, except the static host-address lookups (any thread).
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/display_info.h"
#include "engine/platform/host_address_query.h"
#include "engine/core/outcome.h"

namespace engine {

class Device : public EngineService {
 public:
  static constexpr const char* kIdentifierFileName = "DeviceIdentifier.dat";
  // The model when the system names none.
  static constexpr const char* kFallbackModel = "Desktop";

  // Reads the model, the system and the processor once (a few small files).
  Device();

  // The machine's model as the firmware names it (/sys/class/dmi/id/product_name,
  // or /proc/device-tree/model on boards), or kFallbackModel.
  const std::string& Model() const { return _model; }
  // The per-install identifier: 36 characters, lower-case UUID form. Read from
  // the data folder on first use, made and stored (crash-safe) when missing or
  // not an identifier. If it cannot be stored the one made stays in use for this
  // run (a warning is logged) and the next run makes another.
  const std::string& UniqueIdentifier();
  // "<distribution> (<kernel name> <release> <machine>)", e.g.
  // "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0 x86_64)"; the distribution
  // part is left out when /etc/os-release names none.
  const std::string& OperatingSystem() const { return _operatingSystem; }
  // The processor's model name from /proc/cpuinfo, or the machine type.
  const std::string& ProcessorType() const { return _processorType; }
  // Logical processors, at least 1.
  int ProcessorCount() const;
  // Installed memory in MB (1 MB = 1,048,576 bytes); 0 when unknown.
  int SystemMemoryMB() const;

  // The screen and the renderer actually in use, as the front end found them
  // (DisplayInfo); empty before a front end has opened.
  const DisplayFacts& Display() const;

  // The IPv4 addresses that this machine's own host name (gethostname) resolves
  // to, as dotted-quad texts, in the order the resolver gives them, each once.
  // Empty when the name has only IPv6 addresses; a failure when the name cannot
  // be had or resolved. Blocks for as long as the resolver takes: tools only;
  // the game uses StartHostAddressQuery.
  static Outcome<std::vector<std::string>> HostAddresses();
  // The same lookup for any host name (an empty name fails at once).
  static Outcome<std::vector<std::string>> ResolveIPv4(const std::string& hostName);
  // HostAddresses on a thread of its own; poll the query from the main thread.
  static HostAddressQuery StartHostAddressQuery(
      std::chrono::milliseconds timeout = HostAddressQuery::kDefaultTimeout);

  // The first of `candidates` that exists and names something (trailing NULs
  // and white space cut, control characters made spaces), or kFallbackModel.
  static std::string ModelFrom(const std::vector<std::filesystem::path>& candidates);

 private:
  std::string _model;
  std::string _operatingSystem;
  std::string _processorType;
  std::optional<std::string> _identifier;
};

}  // namespace engine
