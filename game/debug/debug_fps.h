// The overlay's performance and device panel: the frame rate of the last
// interval and the run's average, with their frame times; the memory the
// process holds and the heap in use; then, in smaller grey text, the sections
// switched on: system, processor, graphics device and API, shader level and
// video memory, installed memory, screen, device model. The text is rebuilt
// once per _updateInterval of real time (it runs on while the game is paused)
// into a kept buffer; between refreshes a frame costs a counter and a
// font-size check. Tapping the panel swaps it between the left and right
// corners. Sits on the debug object beside DebugController. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/platform/display_info.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/debug/debug_controller.h"

namespace game {

class DebugFPS : public engine::Component {
 public:
  static constexpr std::string_view kPanelName = "Debug FPS";

  // What one refresh shows, measured or asked of the platform.
  struct Figures {
    double fps = 0.0;
    double ms = 0.0;
    double avg = 0.0;  // already cut to a whole number
    double avgMs = 0.0;
    double totalMemoryMb = 0.0;
    double allocatedMemoryMb = 0.0;
    std::string_view operatingSystem;
    std::string_view runtimePlatform;
    std::string_view processorType;
    int processorCount = 0;
    int systemMemoryMb = 0;
    std::string_view deviceModel;
    const engine::DisplayFacts* display = nullptr;  // nothing of the screen when null
  };

  // Error below 10, warning below 30, otherwise good.
  const std::string& FrameRateColor(double fps) const;
  // Good below 25 MB, warning below 50, otherwise error.
  const std::string& MemoryColor(double totalMb) const;
  // "4.5" for 45; "N/A" outside 10 to 99.
  static std::string ShaderLevelText(int shaderLevel);
  // 1000 / fps, with a floor under fps so that 0 gives no infinity.
  static double FrameTimeMs(double fps);

  // Counts one frame at real time `now` (seconds since start-up) and refreshes
  // the panel when the interval is over; true when it did.
  bool CountFrame(double now);
  // Writes the panel's text for `figures` into `out` (cleared first), with
  // the colours chosen at the last refresh and the sections switched on.
  void BuildText(const Figures& figures, std::string& out);
  // The measurements of the last refresh (fps, ms, avg, avgMs, memory).
  const Figures& LastFigures() const { return _figures; }
  const std::string& PanelText() const { return _stringBuilder; }

  void ChangeAnchorPosition();
  DebugController::AnchorType Anchor() const { return _anchor; }
  engine::Label* Text() const { return _text.Get(); }
  engine::RectTransform* Panel() const { return _rectTransform.Get(); }

  // ---- Scene data ----------------------------------------------------------
  DebugController::AnchorType _anchor = DebugController::AnchorType::TopLeft;
  float _updateInterval = 1.0f;
  std::string _goodColor = "<#5BF96FFF>";
  std::string _warningColor = "<#ECE058FF>";
  std::string _errorColor = "<#F95B5BFF>";
  std::string _deviceColor = "<#C3C3C3FF>";
  float _primaryFontSize = 4.5f;
  float _secondaryFontSize = 4.5f;
  bool _fpsData = true;
  bool _memory = true;
  bool _platform = false;
  bool _cpuModel = false;
  bool _gpuModel = false;
  bool _gpuApi = false;
  bool _gpuSpec = false;
  bool _ramSize = false;
  bool _screenData = false;
  bool _deviceModel = false;
  // The panel's label uses its own font (no bold wrapping) when set.
  bool _fontAsset = false;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Place();
  // The FPS panel goes first in a top corner and last in a bottom one.
  void Order();
  void Measure(double now);
  void ReadPlatform(Figures& figures) const;
  void AppendDevice(const Figures& figures, std::string& out) const;
  void AppendScreen(const engine::DisplayFacts& display, std::string& out) const;

  DebugController::AnchorType _previousAnchor = DebugController::AnchorType::TopLeft;
  double _lastInterval = 0.0;
  std::int64_t _frames = 0;
  // Point at the colour fields above, so a colour the scene sets later is the one shown.
  const std::string* _fpsColor = &_goodColor;
  const std::string* _fpsAvgColor = &_goodColor;
  const std::string* _memColor = &_goodColor;
  double _framesAvg = 0.0;
  std::int64_t _framesAvgTick = 0;
  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Handle<engine::Button> _button;
  engine::Handle<engine::Label> _text;
  std::string _stringBuilder;
  engine::Handle<DebugController> _debugController;
  Figures _figures;
  bool _built = false;
  bool _hiddenSinceLastFrame = false;
};

}  // namespace game
