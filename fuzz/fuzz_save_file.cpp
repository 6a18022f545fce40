// The save loader on any text: the digest, the member-name check and the read
// into the save record must end with a record or an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/json_record.h"
#include "game/services/save/save_game_controller.h"
#include "game/services/save/save_game_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)game::SaveGameController::DigestOf(text);
  (void)game::SaveGameController::DigestCoversEveryMember(text);
  auto record = engine::JsonRecord::FromText<game::SaveGameData>(text);
  if (record) (void)engine::JsonRecord::ToText(record.Value());
  return 0;
}
