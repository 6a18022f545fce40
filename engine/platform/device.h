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
#include "engine/platform/host_address_query.h"
#include "engine/core/outcome.h"

namespace engine {

class Device : public EngineService {
 public:
  // What the front end knows about its renderer; the defaults describe SDL's
  // software renderer until it says otherwise.
  struct GraphicsInfo {
    std::string deviceName = "SDL software renderer";
    std::string apiName = "SDL";
    std::string apiVersion;  // the Device constructor puts the SDL version here
    int shaderLevel = 0;  // e.g. 45 for 4.5; 0 when there are no shaders
    int memoryMB = 0;     // graphics memory; 0 when unknown
  };

  // The display the window is on. Zero sizes mean "not reported": Display()
  // then answers the screen size.
  struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRateHz = 0;  // 0 when unknown
  };

  static constexpr const char* kIdentifierFileName = "DeviceIdentifier.dat";
  // The model when the system names none.
  static constexpr const char* kFallbackModel = "Desktop";

  // Reads the model, the system and the processor once (a few small files).
  Device();

  // The machine's model as the firmware names it (/sys/class/dmi/id/product_name,
  // or /proc/device-tree/model on boards), or kFallbackModel.
  const std::string& Model() const { return model_; }
  // The per-install identifier: 36 characters, lower-case UUID form. Read from
  // the data folder on first use, made and stored (crash-safe) when missing or
  // not an identifier. If it cannot be stored the one made stays in use for this
  // run (a warning is logged) and the next run makes another.
  const std::string& UniqueIdentifier();
  // "<distribution> (<kernel name> <release> <machine>)", e.g.
  // "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0 x86_64)"; the distribution
  // part is left out when /etc/os-release names none.
  const std::string& OperatingSystem() const { return operatingSystem_; }
  // The processor's model name from /proc/cpuinfo, or the machine type.
  const std::string& ProcessorType() const { return processorType_; }
  // Logical processors, at least 1.
  int ProcessorCount() const;
  // Installed memory in MB (1 MB = 1,048,576 bytes); 0 when unknown.
  int SystemMemoryMB() const;

  const GraphicsInfo& Graphics() const { return graphics_; }
  const std::string& GraphicsDeviceName() const { return graphics_.deviceName; }
  // From the front end once its renderer exists.
  void SetGraphics(GraphicsInfo graphics) { graphics_ = std::move(graphics); }

  // The game's drawing surface, from Screen.
  int ScreenWidth() const;
  int ScreenHeight() const;
  float ScreenDpi() const;
  DisplayMode Display() const;
  // From the front end when the window appears or moves to another display.
  void SetDisplayMode(DisplayMode mode) { display_ = mode; }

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
  std::string model_;
  std::string operatingSystem_;
  std::string processorType_;
  std::optional<std::string> identifier_;
  GraphicsInfo graphics_;
  DisplayMode display_;
};

}  // namespace engine
