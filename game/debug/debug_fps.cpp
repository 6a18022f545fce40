/*
 * Counts frames while the overlay is shown and, once more than _updateInterval seconds of real
 * time have gone by, turns the count into rates and rewrites the label. Update drives this through
 * CountFrame, which runs Measure, ReadPlatform and BuildText in that order; they share _figures
 * and the colour pointers, so the text must be built last. Awake has to build the panel first, and
 * until it has, Update does nothing. Layout runs apart from the figures: Update compares _anchor
 * with _previousAnchor and calls Place when they differ.
 */
#include "game/debug/debug_fps.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/format/number_format.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/process_memory.h"

namespace game {

namespace {

constexpr double kBytesPerMb = 1048576.0;

void Append(std::string& out, std::string_view text) { out.append(text); }

template <class... Args>
void AppendFormat(std::string& out, fmt::format_string<Args...> format, Args&&... args) {
  fmt::format_to(std::back_inserter(out), format, std::forward<Args>(args)...);
}

}  // namespace

// Returns the colour field itself, not a copy, because Measure keeps its address in _fpsColor and
// _fpsAvgColor between refreshes.
const std::string& DebugFPS::FrameRateColor(double fps) const {
  if (fps < 10) return _errorColor;
  if (fps < 30) return _warningColor;
  return _goodColor;
}

const std::string& DebugFPS::MemoryColor(double totalMb) const {
  if (totalMb < 25) return _goodColor;
  if (totalMb < 50) return _warningColor;
  return _errorColor;
}

std::string DebugFPS::ShaderLevelText(int shaderLevel) {
  if (shaderLevel < 10 || shaderLevel > 99) return "N/A";
  return fmt::format("{}.{}", shaderLevel / 10, shaderLevel % 10);
}

// The floor is really reached: an average below 1 is cut to 0 by Measure, and 1000 / 0.00001 then
// shows as 100000000 ms.
double DebugFPS::FrameTimeMs(double fps) { return 1000.0 / std::max(fps, 0.00001); }

void DebugFPS::Awake() {
  // Disabled, or on a second debug object that its controller is taking away.
  if (!Enabled() || gameObject().IsBeingDestroyed()) return;
  _stringBuilder.reserve(512);
  _debugController = GetComponent<DebugController>();
  const DebugController::Panel panel = DebugController::BuildPanel(kPanelName, _primaryFontSize, *this);
  _rectTransform = panel.rect;
  _button = panel.button;
  _text = panel.text;
  // Set on this path alone, so a component whose Awake returned early stays idle in Update and
  // never touches the empty handles.
  _built = true;
  Place();
}

void DebugFPS::Update() {
  if (!_built) return;
  const DebugController* controller = _debugController.Get();
  const double now = engine::Time::RealtimeSinceStartup();
  // A missing controller counts as shown, so the panel goes on refreshing without one.
  if (controller != nullptr && !controller->Shown()) {
    _hiddenSinceLastFrame = true;
    return;
  }
  // The time spent hidden counted no frames: the first interval shown again
  // opens with this frame, as the run's first opens at start-up.
  if (_hiddenSinceLastFrame) {
    _hiddenSinceLastFrame = false;
    _lastInterval = now;
    // Drops the part of an interval counted before hiding. The sums behind the average stay, so it
    // goes on from the intervals already measured.
    _frames = 0;
    return;
  }
  if (_anchor != _previousAnchor) Place();
  if (_text->FontSize() != _primaryFontSize) _text->SetFontSize(_primaryFontSize);
  CountFrame(now);
}

bool DebugFPS::CountFrame(double now) {
  ++_frames;
  // With a non-negative interval this strict test also gives Measure a divisor above zero.
  // Example: _lastInterval 10.0, interval 1.0 and now 11.02 with 60 frames gives 60 / 1.02, about
  // 58.8 fps and 17 ms.
  if (!(now > _lastInterval + _updateInterval)) return false;
  Measure(now);
  ReadPlatform(_figures);
  BuildText(_figures, _stringBuilder);
  if (engine::Label* text = _text.Get()) text->SetText(_stringBuilder);
  // Reset after Measure, which reads both values. The next interval starts at now, so any
  // overshoot is not carried over.
  _frames = 0;
  _lastInterval = now;
  return true;
}

void DebugFPS::Measure(double now) {
  Figures& f = _figures;
  f.fps = static_cast<double>(_frames) / (now - _lastInterval);
  f.ms = FrameTimeMs(f.fps);
  // The average is the mean of the interval rates, not total frames over total time. Rates of 60
  // and 31 give 45.5, cut to 45, and avgMs is then worked out from 45, about 22.22.
  _framesAvg += f.fps;
  _framesAvgTick += 1;
  f.avg = std::trunc(_framesAvg / static_cast<double>(_framesAvgTick));
  f.avgMs = FrameTimeMs(f.avg);
  _fpsColor = &FrameRateColor(f.fps);
  _fpsAvgColor = &FrameRateColor(f.avg);
}

void DebugFPS::ReadPlatform(Figures& figures) const {
  if (_memory) {
    auto memory = engine::ProcessMemory::Read();
    // A failed read shows as 0 MB rather than keeping the figure of the refresh before.
    figures.totalMemoryMb = memory ? static_cast<double>(memory.Value().residentBytes) / kBytesPerMb : 0.0;
    figures.allocatedMemoryMb = static_cast<double>(engine::ProcessMemory::HeapInUseBytes()) / kBytesPerMb;
  }
  if (!engine::Engine::Exists()) return;
  // The text fields are views and display is an address, so what they refer to must still be alive
  // when BuildText reads them.
  const engine::Device& device = engine::Engine::Current().Service<engine::Device>();
  figures.operatingSystem = device.OperatingSystem();
  figures.runtimePlatform = engine::Application::PlatformName();
  figures.processorType = device.ProcessorType();
  figures.processorCount = device.ProcessorCount();
  figures.systemMemoryMb = device.SystemMemoryMB();
  figures.deviceModel = device.Model();
  figures.display = &device.Display();
}

void DebugFPS::BuildText(const Figures& f, std::string& out) {
  out.clear();
  if (!_fontAsset) Append(out, "<b>");
  if (_fpsData) {
    AppendFormat(out, "{}FPS: {} [{} MS]\n", *_fpsColor, engine::NumberFormat::NearestWhole(f.fps),
                 engine::NumberFormat::UpToTwoDecimals(f.ms));
    AppendFormat(out, "{}AVG: {} [{} MS]\n", *_fpsAvgColor, static_cast<long long>(f.avg),
                 engine::NumberFormat::UpToTwoDecimals(f.avgMs));
  }
  if (_memory) {
    // Chosen here from the figures passed in, unlike the two frame rate colours, which Measure set
    // earlier. The total decides the colour of both memory lines.
    _memColor = &MemoryColor(f.totalMemoryMb);
    AppendFormat(out, "{}MEM TOTAL: {} MB\n", *_memColor, engine::NumberFormat::UpToTwoDecimals(f.totalMemoryMb));
    AppendFormat(out, "{}MEM ALLOC: {} MB\n", *_memColor, engine::NumberFormat::UpToTwoDecimals(f.allocatedMemoryMb));
  }
  // The size tag is left open on purpose of layout: the lines AppendDevice adds after it all take
  // the secondary size and the device colour.
  AppendFormat(out, "{}<size={}>", _deviceColor, _secondaryFontSize);
  AppendDevice(f, out);
  if (!_fontAsset) Append(out, "</b>");
}

void DebugFPS::AppendDevice(const Figures& f, std::string& out) const {
  // A default-built record stands in for a missing display, so the lines below need no null check
  // of their own.
  static const engine::DisplayFacts kNoDisplay;
  const engine::DisplayFacts& display = f.display != nullptr ? *f.display : kNoDisplay;
  if (_platform) AppendFormat(out, "OS: {} [{}]\n", f.operatingSystem, f.runtimePlatform);
  if (_cpuModel) AppendFormat(out, "CPU: {} [{} cores]\n", f.processorType, f.processorCount);
  if (_gpuModel) AppendFormat(out, "GPU: {}\n", display.graphicsDeviceName);
  if (_gpuApi) AppendFormat(out, "GPU: {} [{}]\n", display.graphicsApiVersion, display.graphicsApiName);
  if (_gpuSpec) {
    AppendFormat(out, "GPU: SM: {}, VRAM: ", ShaderLevelText(display.shaderLevel));
    if (display.graphicsMemoryMb > 0)
      AppendFormat(out, "{} MB\n", display.graphicsMemoryMb);
    else
      Append(out, "N/A\n");
  }
  // An unknown amount drops the whole line, while unknown video memory above still prints N/A.
  if (_ramSize && f.systemMemoryMb > 0) AppendFormat(out, "RAM: {} MB\n", f.systemMemoryMb);
  if (_screenData) AppendScreen(display, out);
  if (_deviceModel) AppendFormat(out, "Model: {}\n", f.deviceModel);
}

void DebugFPS::AppendScreen(const engine::DisplayFacts& display, std::string& out) const {
  AppendFormat(out, "SCR: {}x{}@{}Hz [window size: {}x{}", display.displayWidth, display.displayHeight,
               display.refreshRate, display.windowWidth, display.windowHeight);
  if (display.dpi > 0) AppendFormat(out, ", DPI: {}", display.dpi);
  Append(out, "]\n");
}

void DebugFPS::Place() {
  if (DebugController* controller = _debugController.Get())
    controller->SetAnchorPosition(_anchor, *_rectTransform, *_text);
  Order();
  // Records what was applied; without it Update would lay the panel out again on each shown frame.
  _previousAnchor = _anchor;
}

void DebugFPS::Order() {
  engine::RectTransform& panel = *_rectTransform;
  if (panel.Parent() == nullptr) return;
  // ChildCount includes this panel, so the last place is one less: index 2 among three children.
  if (DebugController::IsTopCorner(_anchor))
    panel.SetAsFirstSibling();
  else
    panel.SetSiblingIndex(panel.Parent()->ChildCount() - 1);
}

// Changes the field alone. Update notices the difference and moves the panel on its next shown
// frame.
void DebugFPS::ChangeAnchorPosition() {
  if (!Enabled()) return;
  _anchor = DebugController::Swapped(_anchor);
}

}  // namespace game
