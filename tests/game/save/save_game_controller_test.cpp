// The save controller against real files: the digest rule, the first start,
// round trips, every kind of tampering, unreadable files, older versions,
// missing members, wrong-length arrays and write failures.
#include "game/services/save/save_game_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <fmt/format.h>

#include "engine/core/scene_manager.h"
#include "engine/crypto/sha256.h"
#include "engine/platform/application.h"
#include "tests/game/save/save_fixture.h"

namespace {

using game::SaveGameController;
using game::SaveGameData;

// DigestOf hashes the text up to and including the last "HashOfContents". The value behind the
// name stays outside the hash, which is what lets a file carry its own digest.
TEST(SaveDigestTest, TheTextIsCutAfterTheLastOccurrenceOfTheName) {
  struct Case {
    std::string text;
    std::string digested;
  };
  const Case cases[] = {
      {"no digest member here", "no digest member here"},
      {"", ""},
      {"HashOfContents\": \"x\"", "HashOfContents\": \"x\""},  // only at the very start: the whole text
      {"{\"HashOfContents\": \"ab\"}", "{\"HashOfContents"},
      {"{\"A\": \"HashOfContents\", \"HashOfContents\": \"ab\"}", "{\"A\": \"HashOfContents\", \"HashOfContents"},
      {"HashOfContents ... HashOfContents tail", "HashOfContents ... HashOfContents"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaveGameController::DigestOf(c.text), engine::Sha256::HexDigest(c.digested)) << c.text;
  }
  // The published SHA-256 of "abc" as a fixed anchor: the cases above call Sha256 on both sides
  // and would not notice an error inside it.
  EXPECT_EQ(SaveGameController::DigestOf("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_F(SaveGameTest, AFirstStartWritesANewRecordThatPassesItsDigest) {
  SaveGameController& controller = StartController();
  EXPECT_EQ(SaveGameController::Instance, &controller);
  EXPECT_FALSE(controller.Hacked());
  const SaveGameData& record = controller.SaveGameData();
  EXPECT_EQ(record.Version, engine::Application::Version());
  EXPECT_TRUE(record.OwnShopItemArray[0]);
  EXPECT_EQ(record.ShopItemSelectionProbabilityArray[0], 1.0f);
  // Slot 0 is the one item a new player owns, and it alone has a chance of being selected.
  for (std::size_t i = 1; i < SaveGameData::kArrayLength; ++i) {
    EXPECT_FALSE(record.OwnShopItemArray[i]);
    EXPECT_EQ(record.ShopItemSelectionProbabilityArray[i], 0.0f);
  }
  EXPECT_EQ(record.GameLastPlayed, "03/27/2001 04:13:10 PM");
  EXPECT_EQ(record.AdsTemporarilyDisabledTimeLeft, "03/27/2001 04:13:10 PM");
  EXPECT_EQ(record.AdsDelayCounter, 1);

  const std::string text = FileText();
  // rfind with position 0 can match only at the start, so a result of 0 means the text begins with
  // this prefix. Doubled braces are fmt's escape for a single one.
  EXPECT_EQ(text.rfind(fmt::format("{{\n    \"Version\": \"{}\",\n    \"Score\": 0,\n", engine::Application::Version()), 0),
            0u)
      << text;
  // The digest can be taken from the finished text because DigestOf stops before the stored value,
  // so text with and without the value gives the same result.
  const std::string tail = fmt::format("    \"HashOfContents\": \"{}\"\n}}", SaveGameController::DigestOf(text));
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << "the digest is the last member and matches";
  EXPECT_EQ(text, SignedText(record));
}

TEST_F(SaveGameTest, ASavedRecordComesBackAtTheNextStart) {
  SaveGameController& first = StartController();
  first.SaveGameData().Coin = 1250;
  first.SaveGameData().HighScore = 98765;
  first.SaveGameData().GameOverScoreList = {40, 30, 20};
  first.SaveGameData().BackgroundMusicVolume = 0.35f;
  // A value far beyond 32 bits, so a narrowing anywhere on the way to the file and back would
  // show.
  first.SaveGameData().UIRateGameNextShowTime = 638'500'000'000'000'000;
  first.SaveGameData().OwnShopItemArray[7] = true;
  first.SaveGameData().GameLastPlayed = "11/02/2024 09:15:00 AM";
  first.SaveGame();
  // FileText waits for the writer, so the save is on the disk before Restart replaces the engine.
  // `first` belongs to the old engine and must not be used after that.
  const std::string saved = FileText();

  SaveGameController& second = Restart();
  EXPECT_FALSE(second.Hacked());
  // Comparing the whole text covers every member written to the file, not just those changed
  // above.
  EXPECT_EQ(engine::JsonRecord::ToText(second.SaveGameData()), saved);
  EXPECT_EQ(second.SaveGameData().BackgroundMusicVolume, 0.35f);
}

TEST_F(SaveGameTest, AnyEditOfTheFileMakesTheStartHackedAndEverySaveIsRefused) {
  {
    // The scope ends the reference before the first Restart below destroys the controller. Coin
    // 120 and Score 40 are set because the edits search for exactly these texts.
    SaveGameController& controller = StartController();
    controller.SaveGameData().Coin = 120;
    controller.SaveGameData().Score = 40;
    controller.SaveGame();
  }
  const std::string original = FileText();
  const std::string digest = SaveGameController::DigestOf(original);
  struct Edit {
    const char* what;
    std::string from;
    std::string to;
  };
  // Each `from` must occur in the saved text as laid out by the writer, spaces and line breaks
  // included. The layout edit changes no value and still counts, because the digest is taken over
  // the raw text and not over the parsed members.
  const Edit edits[] = {
      {"a number", "\"Coin\": 120", "\"Coin\": 99999"},
      {"the version text", fmt::format("\"Version\": \"{}\"", engine::Application::Version()), "\"Version\": \"9.9.9\""},
      {"an array entry", "\"OwnShopItemArray\": [\n        true,\n        false", "\"OwnShopItemArray\": [\n        true,\n        true"},
      {"a member added", "\"Score\": 40,", "\"Score\": 40,\n    \"Cheat\": 1,"},
      {"the layout only", "\"Coin\": 120", "\"Coin\":  120"},
      {"the digest's digits", digest, std::string(64, '0')},
      {"the digest's letter case", digest, [&] {
         std::string upper = digest;
         // toupper is undefined for negative values other than EOF, hence the step through
         // unsigned char.
         for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         return upper;
       }()},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    std::string edited = original;
    const auto at = edited.find(edit.from);
    ASSERT_NE(at, std::string::npos);
    edited.replace(at, edit.from.size(), edit.to);
    if (edited == original) continue;  // a digest with no letters has no letter case to change
    PlantFile(edited);

    SaveGameController& controller = Restart();
    EXPECT_TRUE(controller.Hacked());
    // Both ways of writing are tried: a plain save, an erase, and a save after the erase. The
    // erase must not clear the hacked state, or the last save would go through with a fresh
    // digest.
    controller.SaveGameData().Coin = 5;
    controller.SaveGame();
    controller.EraseGame();
    controller.SaveGame();
    EXPECT_EQ(FileText(), edited) << "a hacked run must not write the file";
    EXPECT_TRUE(controller.Hacked());
  }
  // The digits put back: the next start is clean again, and it plays the edited values it loaded.
  PlantFile(original);
  // The hacked state belongs to one run and is not stored; each start judges the file anew.
  SaveGameController& restored = Restart();
  EXPECT_FALSE(restored.Hacked());
  EXPECT_EQ(restored.SaveGameData().Coin, 120);
}

TEST_F(SaveGameTest, AHackedStartPlaysOnTheLoadedValues) {
  SaveGameData record;
  record.Version = engine::Application::Version();
  record.Coin = 777;
  std::string text = SignedText(record);
  // 11 is the length of the searched text, quotes included. The replacement has the same length
  // and leaves the digest as it was, so the digest no longer fits the content.
  text.replace(text.find("\"Coin\": 777"), 11, "\"Coin\": 778");
  PlantFile(text);
  SaveGameController& controller = Restart();
  EXPECT_TRUE(controller.Hacked());
  EXPECT_EQ(controller.SaveGameData().Coin, 778);
}

// The digest covers the text up to the last "HashOfContents": members after it,
// or a member given twice (the later one wins when read), would slip past it.
TEST_F(SaveGameTest, MembersAfterTheDigestOrGivenTwiceMakeTheStartHacked) {
  SaveGameData record;
  record.Version = engine::Application::Version();
  record.Coin = 5;
  const std::string signedText = SignedText(record);
  // Cuts the line break and the final brace, so that a case can append further members and close
  // the object itself.
  const std::string body = signedText.substr(0, signedText.rfind("\n}"));  // without the closing brace
  // `head` must end in the name HashOfContents without its closing quote. That is where DigestOf
  // cuts, so the hash of `head` is the digest the finished text needs.
  auto withSecondDigest = [](const std::string& head) {
    return fmt::format("{}\": \"{}\"\n}}", head, engine::Sha256::HexDigest(head));
  };
  struct Case {
    const char* what;
    std::string text;
  };
  // In the first case the last HashOfContents is still the original one, so the appended coins lie
  // outside the hash. In the other two the coins lie inside it and the digest was computed to
  // match.
  const Case cases[] = {
      {"a member after the digest", body + ",\n    \"Coin\": 99999\n}"},
      {"a member and a second digest appended", withSecondDigest(body + ",\n    \"Coin\": 99999,\n    \"HashOfContents")},
      {"a member twice before a matching digest",
       withSecondDigest(fmt::format("{{\n    \"Version\": \"{}\",\n    \"Coin\": 5,\n    \"Coin\": 99999,\n    \"HashOfContents",
                                    engine::Application::Version()))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Proves that the planted digest matches, so that the hacked result below must come from the
    // check on the members and not from a digest mismatch.
    ASSERT_EQ(SaveGameController::DigestOf(c.text), engine::JsonRecord::Parse(c.text).Value()["HashOfContents"])
        << "the digest alone would pass this file";
    PlantFile(c.text);
    SaveGameController& controller = Restart();
    EXPECT_TRUE(controller.Hacked());
    controller.SaveGame();
    EXPECT_EQ(FileText(), c.text) << "a hacked run must not write the file";
  }
  // The file as the game wrote it is clean.
  PlantFile(signedText);
  EXPECT_FALSE(Restart().Hacked());
}

TEST_F(SaveGameTest, AnUnreadableFileIsKeptAsideAndReplacedByANewRecord) {
  // The first three do not parse. The fourth is valid JSON but not an object, and the last two
  // hold a value of the wrong type, which makes the whole file unreadable and not just that
  // member.
  const std::string texts[] = {"this is not JSON", "", "{\"Coin\": 10,", "[1, 2, 3]", "{\"Coin\": \"ten\"}",
                               "{\"OwnShopItemArray\": [true, 1]}"};
  // Each file kept aside gets a name of its own: a later one never overwrites an earlier one.
  auto keptName = [](std::size_t index) {
    // The numbering starts at 2: index 0 gives the plain name, index 1 gives ".unreadable.2",
    // index 5 gives ".unreadable.6".
    return index == 0 ? std::string("GameData.dat.unreadable") : fmt::format("GameData.dat.unreadable.{}", index + 1);
  };
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    SCOPED_TRACE(texts[i]);
    PlantFile(texts[i]);
    SaveGameController& controller = Restart();
    EXPECT_FALSE(controller.Hacked());
    EXPECT_EQ(controller.SaveGameData().Coin, 0);
    EXPECT_EQ(FileText(), SignedText(controller.SaveGameData())) << "a new record was written at once";
    EXPECT_TRUE(Logged(engine::LogType::Warning, keptName(i)));
  }
  // A second loop, run after all the restarts, so that a kept file overwritten by a later one
  // would be noticed.
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    auto kept = engine::TextFile::Read(_folder / keptName(i));
    ASSERT_TRUE(kept.Ok()) << kept.Error();
    EXPECT_EQ(kept.Value(), texts[i]) << "the player's file is kept, not thrown away";
  }
  // Six kept files plus two makes eight entries; a temporary left behind would raise the count.
  EXPECT_EQ(_folder.Entries().size(), std::size(texts) + 2) << "the kept files, the save and the folder's lock";
}

TEST_F(SaveGameTest, AFileFromAnOlderVersionLoadsCleanAndOffersTheRatePromptAgain) {
  SaveGameData older;
  older.Version = "0.0.1";
  // The player's "no" from the older version; the version difference at load turns it back on.
  older.UIRateGameEnabled = false;
  older.Coin = 64;
  PlantFile(SignedText(older));

  SaveGameController& controller = Restart();
  EXPECT_FALSE(controller.Hacked());
  EXPECT_EQ(controller.SaveGameData().Coin, 64);
  EXPECT_TRUE(controller.SaveGameData().UIRateGameEnabled);
  controller.SaveGame();
  // This start finds the current version in the file, so the prompt is on because it was saved so
  // and not because it was re-enabled again.
  SaveGameController& next = Restart();
  EXPECT_EQ(next.SaveGameData().Version, engine::Application::Version());
  EXPECT_TRUE(next.SaveGameData().UIRateGameEnabled) << "the re-enabled prompt persists with the save";

  // The same version keeps the player's "no".
  next.SaveGameData().UIRateGameEnabled = false;
  next.SaveGame();
  EXPECT_FALSE(Restart().SaveGameData().UIRateGameEnabled);
}

// A file written before the song file list was a member: as that version signed it.
TEST_F(SaveGameTest, AFileFromBeforeTheSongFileListLoadsCleanAndGainsIt) {
  SaveGameData older;
  // The current version, so that nothing done for an older version takes part and only the missing
  // member is tested.
  older.Version = std::string(engine::Application::Version());
  older.Coin = 21;
  // HashOfContents is still empty here. SignedText cannot be used, since it would write the list
  // member and sign a text that contains it.
  std::string text = engine::JsonRecord::ToText(older);
  const std::string member = "    \"UserSongFileList\": [],\n";
  const std::size_t at = text.find(member);
  ASSERT_NE(at, std::string::npos) << text;
  // The member has to go before the digest is computed, because it stands in the part that is
  // hashed.
  text.erase(at, member.size());
  const std::string digest = SaveGameController::DigestOf(text);
  const std::string emptyDigest = "\"HashOfContents\": \"\"";
  const std::size_t digestAt = text.rfind(emptyDigest);
  ASSERT_NE(digestAt, std::string::npos) << text;
  // Filling in the value leaves the digest valid, since only text behind the last HashOfContents
  // changes.
  text.replace(digestAt, emptyDigest.size(), "\"HashOfContents\": \"" + digest + "\"");
  PlantFile(text);

  SaveGameController& controller = Restart();
  EXPECT_FALSE(controller.Hacked());
  EXPECT_EQ(controller.SaveGameData().Coin, 21);
  EXPECT_TRUE(controller.SaveGameData().UserSongFileList.empty());
  // The position in the list is the song's slot, so the empty entry in front must survive the
  // round trip.
  controller.SaveGameData().UserSongFileList = {"", "mine.ogg"};
  controller.SaveGame();
  SaveGameController& next = Restart();
  EXPECT_FALSE(next.Hacked());
  EXPECT_EQ(next.SaveGameData().UserSongFileList, (std::vector<std::string>{"", "mine.ogg"}));
}

TEST_F(SaveGameTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  // The unknown member stands before the digest and is covered by it, so the file counts as
  // unedited.
  const std::string head = fmt::format("{{\n    \"Version\": \"{}\",\n    \"Coin\": 5,\n    \"FutureMember\": [1],\n    \"HashOfContents",
                                       engine::Application::Version());
  PlantFile(fmt::format("{}\": \"{}\"\n}}", head, engine::Sha256::HexDigest(head)));

  SaveGameController& controller = Restart();
  EXPECT_FALSE(controller.Hacked());
  SaveGameData expected;
  expected.Version = engine::Application::Version();
  expected.Coin = 5;
  // The loaded record keeps the digest read from the file, so the expected one needs it too for
  // the texts to be equal.
  expected.HashOfContents = engine::Sha256::HexDigest(head);
  EXPECT_EQ(engine::JsonRecord::ToText(controller.SaveGameData()), engine::JsonRecord::ToText(expected));
}

TEST_F(SaveGameTest, ArraysOfAnotherLengthAreBroughtToFifty) {
  std::string owned = "true, true, true";
  std::string counters;
  // Writes 1 to 60. The first fifty are kept, so index 49 holds 50 and the values 51 to 60 are
  // dropped.
  for (int i = 0; i < 60; ++i) counters += fmt::format("{}{}", i == 0 ? "" : ", ", i + 1);
  const std::string head = fmt::format(
      "{{\"Version\": \"{}\", \"OwnShopItemArray\": [{}], \"MissionCounterArray\": [{}], "
      "\"ShopItemSelectionProbabilityArray\": [], \"HashOfContents",
      engine::Application::Version(), owned, counters);
  PlantFile(fmt::format("{}\": \"{}\"}}", head, engine::Sha256::HexDigest(head)));

  SaveGameController& controller = Restart();
  EXPECT_FALSE(controller.Hacked());
  const SaveGameData& record = controller.SaveGameData();
  for (std::size_t i = 0; i < SaveGameData::kArrayLength; ++i) {
    // The three given entries stay and the rest are filled with false.
    EXPECT_EQ(record.OwnShopItemArray[i], i < 3) << i;
    EXPECT_EQ(record.MissionCounterArray[i], static_cast<int>(i) + 1) << i;
    // The empty array gets the default of a new record: 1 for slot 0 and 0 for the others.
    EXPECT_EQ(record.ShopItemSelectionProbabilityArray[i], i == 0 ? 1.0f : 0.0f) << i;
  }
  controller.SaveGame();
  auto json = engine::JsonRecord::Parse(FileText());
  ASSERT_TRUE(json.Ok());
  // MissionClaimedCounterArray was not in the planted file at all and is still written in full
  // length.
  for (const char* name : {"OwnShopItemArray", "MissionCounterArray", "ShopItemSelectionProbabilityArray",
                           "MissionClaimedCounterArray"}) {
    EXPECT_EQ(json.Value()[name].size(), 50u) << name;
  }
}

TEST_F(SaveGameTest, AFailedWriteIsReportedAndTheRecordStaysInMemory) {
  // A folder where the file should be: it can be neither read nor replaced.
  std::filesystem::create_directories(SaveFile() / "blocked");
  SaveGameController& controller = Restart();  // must not loop between erasing and loading
  EXPECT_FALSE(controller.Hacked());
  EXPECT_TRUE(Logged(engine::LogType::Exception, "GameData.dat"));
  // Drops the message from the failed load, which also names the file, so that the next checks see
  // only what the saves report.
  _capture.Clear();
  controller.SaveGameData().Coin = 9;
  controller.SaveGame();
  // Waiting through the controller also reports the failure, without a frame being stepped.
  controller.WaitUntilSaved();
  EXPECT_TRUE(Logged(engine::LogType::Exception, "The game could not be saved"));
  EXPECT_EQ(controller.SaveGameData().Coin, 9);
  // Without waiting, the failure the writer met is reported in the next frame.
  _capture.Clear();
  controller.SaveGame();
  // This waits on the writer alone: the write has failed by then, but nothing is logged until the
  // controller gets its next frame from Step.
  WaitForWriter();
  EXPECT_FALSE(Logged(engine::LogType::Exception, "The game could not be saved"));
  engine::Engine::Current().Step(1.0 / 60);
  EXPECT_TRUE(Logged(engine::LogType::Exception, "The game could not be saved"));

  // Once the way is clear, the next save lands.
  std::filesystem::remove_all(SaveFile());
  controller.SaveGame();
  // There is no wait before this Restart, so the test also relies on a pending save reaching the
  // disk before the new controller loads.
  EXPECT_EQ(Restart().SaveGameData().Coin, 9);
}

TEST_F(SaveGameTest, AReSignedFileWithValuesOutOfRangeLoadsClamped) {
  // The digest has no secret: anyone can sign a file, so what it holds is brought into range at load.
  struct Case {
    const char* name;
    std::function<void(SaveGameData&)> plant;
    std::function<bool(const SaveGameData&)> loaded;
  };
  const std::int32_t kMost = 2'147'483'647;
  // Built by subtraction because 2147483648 does not fit an int, so the literal with a minus sign
  // would have a wider type.
  const std::int32_t kLeast = -kMost - 1;
  const Case cases[] = {
      {"coins at the top of an int", [&](SaveGameData& r) { r.Coin = kMost; },
       [](const SaveGameData& r) { return r.Coin == SaveGameData::kCountLimit; }},
      {"negative coins", [&](SaveGameData& r) { r.Coin = kLeast; }, [](const SaveGameData& r) { return r.Coin == 0; }},
      {"counts",
       [&](SaveGameData& r) {
         r.Score = kMost;
         r.HighScore = -3;
         r.HighestStreak = kMost;
         r.GamePlayCounter = kLeast;
         r.AdsDelayCounter = -1;
       },
       [](const SaveGameData& r) {
         return r.Score == SaveGameData::kCountLimit && r.HighScore == 0 &&
                r.HighestStreak == SaveGameData::kCountLimit && r.GamePlayCounter == 0 && r.AdsDelayCounter == 0;
       }},
      {"volumes",
       [](SaveGameData& r) {
         r.BackgroundMusicVolume = 40;
         r.SoundEffectsVolume = -2;
       },
       [](const SaveGameData& r) { return r.BackgroundMusicVolume == 1.0f && r.SoundEffectsVolume == 0.0f; }},
      {"fairness modifier", [](SaveGameData& r) { r.AlphaModifier = -7; },
       [](const SaveGameData& r) { return r.AlphaModifier == 0.0f; }},
      {"indices",
       [&](SaveGameData& r) {
         // An index that is too high lands on the last of the fifty slots, 49, and a negative one
         // on 0. The age range does not go to a nearest end like that: 77 comes back as 0.
         r.CurrentEquippedShopItem = kMost;
         r.CurrentMissionType = -9;
         r.AgeRangeType = 77;
       },
       [](const SaveGameData& r) {
         return r.CurrentEquippedShopItem == 49 && r.CurrentMissionType == 0 && r.AgeRangeType == 0;
       }},
      {"arrays",
       [&](SaveGameData& r) {
         r.MissionCounterArray[3] = kMost;
         r.MissionClaimedCounterArray[4] = kLeast;
         r.ShopItemSelectionProbabilityArray[0] = 1e30f;
         r.ShopItemSelectionProbabilityArray[1] = -1;
       },
       [](const SaveGameData& r) {
         return r.MissionCounterArray[3] == SaveGameData::kCountLimit && r.MissionClaimedCounterArray[4] == 0 &&
                r.ShopItemSelectionProbabilityArray[0] == 1.0f && r.ShopItemSelectionProbabilityArray[1] == 0.0f;
       }},
      {"score list", [&](SaveGameData& r) { r.GameOverScoreList = std::vector<std::int32_t>(40, kMost); },
       [](const SaveGameData& r) {
         // Two limits at once: forty entries are cut to ten, and each one kept is clamped.
         return r.GameOverScoreList == std::vector<std::int32_t>(10, SaveGameData::kCountLimit);
       }},
      {"rate prompt time", [](SaveGameData& r) { r.UIRateGameNextShowTime = -5; },
       [](const SaveGameData& r) { return r.UIRateGameNextShowTime == 0; }},
      {"song file list",
       [](SaveGameData& r) {
         r.UserSongFileList = std::vector<std::string>(80, "x.ogg");
         // One byte over the limit empties the entry instead of shortening it, as a shortened name
         // would be that of another file. The entry itself stays, so slot 13 behind it does not
         // move.
         r.UserSongFileList[12] = std::string(SaveGameData::kSongFileNameLength + 1, 'y');
       },
       [](const SaveGameData& r) {
         return r.UserSongFileList.size() == SaveGameData::kArrayLength && r.UserSongFileList[12].empty() &&
                r.UserSongFileList[13] == "x.ogg";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new record for each case, so no value carries over. The current version keeps the handling
    // of older files out of it.
    SaveGameData planted;
    planted.Version = std::string(engine::Application::Version());
    c.plant(planted);
    // Signing comes after planting, so the digest matches the bad values and only the range checks
    // can change them.
    PlantFile(SignedText(planted));
    SaveGameController& controller = Restart();
    EXPECT_FALSE(controller.Hacked()) << "a signed file is not hacked";
    EXPECT_TRUE(c.loaded(controller.SaveGameData()));
  }
}

TEST_F(SaveGameTest, TemporariesLeftByACrashAreRemovedAtLoad) {
  // The shape of a temporary beside the save: a leading dot, the file's name and a random ending.
  // It is planted before the controller starts because the clean-up happens at load.
  ASSERT_TRUE(engine::TextFile::Write(_folder / ".GameData.dat.tmp-Ab12Cd", "half a sa").Ok());
  StartController();
  EXPECT_EQ(_folder.Entries(), (std::vector<std::string>{"ChromaCatch.lock", "GameData.dat"}));
}

TEST_F(SaveGameTest, TheControllerIsASingletonThatSurvivesSceneChanges) {
  SaveGameController& first = StartController();
  first.SaveGameData().Coin = 3;
  // The second controller has to remove itself without taking over Instance, which the checks
  // below compare with `first`.
  engine::GameObject::Create("Second").AddComponent<SaveGameController>();
  // An ordinary object as a counter-check: without it, a scene load that did nothing would look
  // the same as a controller that survived one.
  engine::GameObject::Create("Bystander");
  engine::SceneManager::Register({.name = "Game", .loadSteps = {}, .build = [](engine::Scene&) {}});
  engine::SceneManager::LoadScene("Game");
  // The scene change and the destruction of objects are given a few frames to finish before
  // anything is checked.
  for (int i = 0; i < 3; ++i) engine::Engine::Current().Step(1.0 / 60);
  EXPECT_EQ(engine::GameObject::Find("Second"), nullptr) << "a second controller destroys its own object";
  EXPECT_EQ(engine::GameObject::Find("Bystander"), nullptr) << "the scene did change";
  EXPECT_EQ(SaveGameController::Instance, &first);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<SaveGameController>(), &first);
  // The record is still the one changed before the scene change: Coin was not saved, so a reload
  // from the file would give 0.
  EXPECT_EQ(SaveGameController::Instance->SaveGameData().Coin, 3);
}

}  // namespace
