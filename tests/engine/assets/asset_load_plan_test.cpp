// A scene's asset load as one of its load steps: one job per frame with the
// load's progress moving, clips decoded from files, data kept for the scene's
// build, work already done skipped on a second load, and a failing job that
// stops the load with the file's own message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_load_plan.h"
#include "engine/audio/audio_file_writer.h"
#include "engine/core/scene_manager.h"
#include "tests/engine/assets/asset_fixture.h"

using namespace engine;

namespace {

// Drives an AssetLoadPlan through real scene loads and checks what ends up in the registry, in
// DataAssets and in the built scene. The fixture writes a sound file and a JSON record that refers
// to the clip by name, then registers a scene whose plan registers a sprite, loads the clip and
// reads the record, in that order. The scene's build callback copies the record's colour into the
// fixture, which is how the tests tell whether and with what data the build ran. Failure cases
// replace one of the files before the load starts.
struct Look {
  Color Background;
  AssetRef<AudioClip> Jingle;
  // A rule of the record's own, beyond its members' kinds: the load checks it.
  Outcome<void> Check() const {
    // A colour written as "#10203000" has alpha 0 and is refused here, while "#102030" gets alpha
    // 1 and passes.
    if (Background.a <= 0.0f) return Outcome<void>::Failure("a see-through background shows nothing");
    return Outcome<void>::Success();
  }
  // Pairs each JSON member name with the field it fills; the load's errors quote the same names,
  // as in "member 'Jingle'".
  static constexpr auto Fields() {
    return std::tuple{JsonField{"Background", &Look::Background}, JsonField{"Jingle", &Look::Jingle}};
  }
};

}  // namespace

class AssetLoadPlanTest : public AssetTest {
 protected:
  void SetUp() override {
    AssetTest::SetUp();
    // At 22050 Hz in mono, 2205 samples are a tenth of a second; the tests expect this same count
    // back from the loaded clip.
    std::vector<float> samples(2205, 0.1f);
    std::filesystem::create_directories(_folder.Path() / "audio");
    ASSERT_EQ(AudioFileWriter::Write(_folder.Path() / "audio/jingle.wav", samples, 1, 22050), "");
    WriteData("data/look.json", R"({"Background": "#102030", "Jingle": "Jingle"})");
  }

  // A scene whose load registers a made sprite, decodes the jingle and reads the look.
  void RegisterScene(const std::string& lookFile = "data/look.json") {
    AssetLoadPlan plan;
    // The callbacks capture the fixture, so the registered scene may only be loaded while this
    // test is alive.
    plan.Register([this](AssetRegistry& registry) {
          // Counted before the early return, so runs that find the sprite already there are
          // counted too.
          ++_registerRuns;
          // The registry keeps its assets between loads, so without this check a second load would
          // try to add "Dot" again.
          if (registry.Contains<Sprite>("Dot")) return Outcome<void>::Success();
          return registry.Add<Sprite>("Dot", ShapeSprites::Disc(4));
        })
        .Clip("Jingle", "audio/jingle.wav")
        .Data<Look>(lookFile);
    SceneManager::Register({"Stage", {plan.Step()}, [this](Scene&) {
                              auto look = engine().Service<DataAssets>().Get<Look>();
                              _builtWith = look ? look->Background : Color::Clear();
                            }});
  }

  int _registerRuns = 0;
  Color _builtWith = Color::Clear();
};

TEST_F(AssetLoadPlanTest, RunsOneJobPerFrameThenBuildsWithTheData) {
  RegisterScene();
  auto op = SceneManager::LoadSceneAsync("Stage");
  // Keeps the scene from being built once its jobs are done, so that the fourth frame can show a
  // finished but waiting load.
  op->SetAllowSceneActivation(false);
  std::vector<float> progress;
  for (int frame = 0; frame < 4; ++frame) {
    Step();
    progress.push_back(op->Progress());
  }
  // The jobs share the first 0.9 of the progress, so three jobs add 0.3 each; the fourth frame has
  // no job left and stays at 0.9 until activation is allowed.
  const float expected[] = {0.3f, 0.6f, 0.9f, 0.9f};
  for (std::size_t i = 0; i < progress.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6f) << "frame " << i;
  EXPECT_EQ(_builtWith, Color::Clear()) << "activation is still held";
  op->SetAllowSceneActivation(true);
  Step();
  ASSERT_TRUE(op->IsDone()) << op->Error();
  EXPECT_EQ(_builtWith, (Color{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}));
  auto look = engine().Service<DataAssets>().Get<Look>();
  ASSERT_TRUE(look);
  EXPECT_EQ(look->Jingle.Get(), Registry().Find<AudioClip>("Jingle").get());
  EXPECT_EQ(look->Jingle->Samples(), 2205u) << "the clip decoded from the file";
}

TEST_F(AssetLoadPlanTest, ASecondLoadKeepsWhatTheFirstLoaded) {
  RegisterScene();
  SceneManager::LoadScene("Stage");
  // A load started with LoadScene finishes within one step, whereas the asynchronous one above
  // takes a frame per job.
  Step();
  auto first = engine().Service<DataAssets>().Get<Look>();
  auto jingle = Registry().Find<AudioClip>("Jingle");
  ASSERT_TRUE(first && jingle) << SceneManager::LoadError();
  // The file now holds another colour, so a second read would produce a different record and the
  // pointer comparison below would fail.
  WriteData("data/look.json", R"({"Background": "#FFFFFF", "Jingle": "Jingle"})");

  SceneManager::LoadScene("Stage");
  Step();
  EXPECT_TRUE(SceneManager::LoadError().empty()) << SceneManager::LoadError();
  EXPECT_EQ(engine().Service<DataAssets>().Get<Look>(), first) << "the record loaded first stays";
  EXPECT_EQ(Registry().Find<AudioClip>("Jingle"), jingle);
  EXPECT_EQ(_registerRuns, 2) << "registering jobs run every load and decide themselves";
}

TEST_F(AssetLoadPlanTest, AStreamedClipKeepsOnlyItsFileAndAMissingOneSaysWhich) {
  AssetLoadPlan plan;
  plan.StreamedClip("Song", "audio/jingle.wav").StreamedClip("Gone", "audio/gone.ogg");
  const SceneLoadStep step = plan.Step();
  // Runs the plan's jobs directly by index, without a scene; indexes follow the order in which the
  // jobs were added.
  ASSERT_TRUE(step.Run(0).Ok());
  auto song = Registry().Find<AudioClip>("Song");
  ASSERT_TRUE(song);
  EXPECT_TRUE(song->IsStreaming());
  EXPECT_TRUE(song->Bytes().empty()) << "no samples held in memory";
  EXPECT_EQ(song->Samples(), 2205u) << "the length read from the header";
  const auto missing = step.Run(1);
  ASSERT_FALSE(missing.Ok());
  EXPECT_EQ(missing.Error().substr(0, 15), "audio/gone.ogg:") << missing.Error();
  EXPECT_FALSE(Registry().Contains<AudioClip>("Gone"));
}

struct FailingLoad {
  const char* name;
  std::string lookText;
  std::string clipFile;  // written over the jingle when not empty
  std::string error;     // how the load's error starts
};

void PrintTo(const FailingLoad& c, std::ostream* os) { *os << c.name; }

class AssetLoadFailureTest : public AssetLoadPlanTest, public ::testing::WithParamInterface<FailingLoad> {};

TEST_P(AssetLoadFailureTest, StopsTheLoadWithTheFilesOwnMessage) {
  const FailingLoad& c = GetParam();
  WriteData("data/look.json", c.lookText);
  // Replaces the valid sound that SetUp wrote, so the clip job fails before the record is read.
  if (!c.clipFile.empty()) WriteData("audio/jingle.wav", c.clipFile);
  RegisterScene();
  auto op = SceneManager::LoadSceneAsync("Stage");
  // More steps than the plan has jobs, so the failure is reached whichever job it is in.
  Step(5);
  EXPECT_TRUE(op->Failed());
  EXPECT_EQ(op->Error().substr(0, c.error.size()), c.error) << op->Error();
  EXPECT_EQ(_builtWith, Color::Clear()) << "the scene is not built";
  EXPECT_FALSE(engine().Service<DataAssets>().Has<Look>());
}

// The second row fails in the clip job and the others in the data job. The clip names expected in
// the first row are the two from AssetTest plus "Jingle", which the plan's own clip job has added
// by then. Only the start of each error is compared, so the rows can leave out wording that comes
// after it.
INSTANTIATE_TEST_SUITE_P(
    Faults, AssetLoadFailureTest,
    ::testing::Values(
        FailingLoad{"UnknownClipInTheData", R"({"Jingle": "Jingel"})", "",
                    "Scene 'Stage' did not load: data/look.json: member 'Jingle': no clip named 'Jingel' (there are: "
                    "Click, Coin, Jingle)"},
        FailingLoad{"ClipFileThatIsNotAudio", R"({"Jingle": "Jingle"})", "not a sound",
                    "Scene 'Stage' did not load: audio/jingle.wav: "},
        FailingLoad{"DataFileEmpty", "", "", "Scene 'Stage' did not load: data/look.json: not JSON"},
        FailingLoad{"RecordThatFailsItsOwnCheck", R"({"Background": "#10203000", "Jingle": "Jingle"})", "",
                    "Scene 'Stage' did not load: data/look.json: a see-through background shows nothing"}),
    [](const ::testing::TestParamInfo<FailingLoad>& info) { return std::string(info.param.name); });
