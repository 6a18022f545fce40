/*
 * Links C++ callbacks with the page's script. Requests go out through EM_ASM to functions that the
 * page must already have put on Module; the storage and visibility answers come back through the
 * two exported C functions. Each callback sits in a single static slot, so registering another
 * replaces the one before.
 */
#include "engine/platform/backend/web/browser_page.h"

#include <emscripten.h>

#include <utility>

#include "engine/platform/url_safety.h"

namespace engine {

namespace {

std::function<void(bool)>& MountReady() {
  static std::function<void(bool)> ready;
  return ready;
}
std::function<void()>& FrameCallback() {
  static std::function<void()> frame;
  return frame;
}
std::function<void(bool)>& VisibilityCallback() {
  static std::function<void(bool)> changed;
  return changed;
}

void RunFrame() {
  FrameCallback()();
  static bool first = true;
  if (!first) return;
  first = false;
  // When the page had its first frame drawn, for whoever measures the start (Module.chromaFirstFrame).
  EM_ASM({ Module.chromaFirstFrame = performance.now(); });
}

}  // namespace

}  // namespace engine

extern "C" {
EMSCRIPTEN_KEEPALIVE void chroma_storage_mounted(int ok) {
  // Run from a local, so `ready` may itself call MountStorage without overwriting the function
  // being executed.
  auto ready = std::move(engine::MountReady());
  if (ready) ready(ok != 0);
}
EMSCRIPTEN_KEEPALIVE void chroma_page_visibility(int visible) {
  if (engine::VisibilityCallback()) engine::VisibilityCallback()(visible != 0);
  // Comes after the callback, so files it writes on hiding are part of the copy.
  if (!visible) engine::BrowserPage::Persist();
}
}

namespace engine {

void BrowserPage::MountStorage(const std::string& folder, std::function<void(bool)> ready) {
  // Stored before the script is called, so even an immediate answer finds it.
  MountReady() = std::move(ready);
  EM_ASM({ Module.chromaMountStorage(UTF8ToString($0)); }, folder.c_str());
}

void BrowserPage::Persist() {
  EM_ASM({ Module.chromaPersist(); });
}

int BrowserPage::PersistsDone() {
  return EM_ASM_INT({ return Module.chromaPersistsDone(); });
}

void BrowserPage::RunFrames(std::function<void()> frame) {
  FrameCallback() = std::move(frame);
  // A rate of 0 follows the browser's animation frames. With false the call returns normally and
  // the caller's locals are destroyed, so `frame` must not refer to them.
  emscripten_set_main_loop(&RunFrame, 0, false);
}

void BrowserPage::OnVisibility(std::function<void(bool visible)> changed) {
  VisibilityCallback() = std::move(changed);
  EM_ASM({ Module.chromaWatchVisibility(); });
}

void BrowserPage::StartSoundOnFirstTap() {
  EM_ASM({ Module.chromaStartSoundOnFirstTap(); });
}

Outcome<void> BrowserPage::OpenUrl(const std::string& url) {
  auto checked = UrlSafety::Check(url);
  // Success means only that the request was passed to the page, not that a tab opened.
  if (!checked) return Outcome<void>::Failure(checked.Error());
  // With "noopener" the browser hands back no window even when it opens one: nothing to read back.
  EM_ASM({ Module.chromaOpenUrl(UTF8ToString($0)); }, checked.Value().c_str());
  return Outcome<void>::Success();
}

}  // namespace engine
