// What the game needs from the page it runs in: a folder kept in the browser's
// IndexedDB (Emscripten's IDBFS), frames on the page's animation timer, word of
// the page being hidden or left, the first tap (browsers start sound only
// then), and links opened in a new tab.
//
// The folder's files live in memory while the game runs; Persist copies them
// to IndexedDB. It is asked after each durable replace (SafeFile's hook) and
// when the page hides; a request while a copy is under way runs once more
// after it, so the newest files always land. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/outcome.h"

namespace engine {

class BrowserPage {
 public:
  // Mounts `folder` on IndexedDB and reads what an earlier visit left there;
  // `ready` runs once that is done (true) or failed (false, the folder then
  // lives in memory only).
  static void MountStorage(const std::string& folder, std::function<void(bool)> ready);
  // Copies the mounted folder to IndexedDB, soon.
  static void Persist();
  // Copies made since the page opened (a test reads it as Module.chromaPersisted).
  static int PersistsDone();

  // `frame` runs once per animation frame from now on (the call returns at once).
  static void RunFrames(std::function<void()> frame);
  // `changed(false)` runs when the page is hidden or left, and its folder is
  // persisted right after; `changed(true)` when it shows again.
  static void OnVisibility(std::function<void(bool visible)> changed);
  // Resumes the page's sound on the first tap, click or key, as browsers ask.
  static void StartSoundOnFirstTap();

  // Opens `url` (checked already) in a new tab, without a handle back to the
  // game's page. Refuses any scheme but http, https and mailto.
  static Outcome<void> OpenUrl(const std::string& url);
};

}  // namespace engine
