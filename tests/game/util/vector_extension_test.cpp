// The coordinate replacements, where swapped arguments are the likely slip.
#include <gtest/gtest.h>

#include "game/util/vector2_extension.h"
#include "game/util/vector3_extension.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

// The three coordinates and the new values all differ, so a mix-up changes the result: NewXY with
// its arguments swapped would give (9, 8, 3) in place of (8, 9, 3). The inputs are const and are
// used again on each line, so every result has to be a new vector.
TEST(VectorExtensionTest, ReplacementsTouchOnlyTheNamedCoordinates) {
  const Vector3 v{1, 2, 3};
  EXPECT_EQ(Vector3Extension::NewX(v, 9), Vector3(9, 2, 3));
  EXPECT_EQ(Vector3Extension::NewY(v, 9), Vector3(1, 9, 3));
  EXPECT_EQ(Vector3Extension::NewZ(v, 9), Vector3(1, 2, 9));
  EXPECT_EQ(Vector3Extension::NewXY(v, 8, 9), Vector3(8, 9, 3));
  EXPECT_EQ(Vector3Extension::NewXZ(v, 8, 9), Vector3(8, 2, 9));
  EXPECT_EQ(Vector3Extension::NewYZ(v, 8, 9), Vector3(1, 8, 9));
  EXPECT_EQ(Vector3Extension::ToVector2(v), Vector2(1, 2));

  const Vector2 w{4, 5};
  EXPECT_EQ(Vector2Extension::NewX(w, 9), Vector2(9, 5));
  EXPECT_EQ(Vector2Extension::NewY(w, 9), Vector2(4, 9));
  EXPECT_EQ(Vector2Extension::ToVector3(w), Vector3(4, 5, 0));
}

TEST(VectorExtensionTest, DirectionsFollowTheEngineAxes) {
  // Up is +y and forward is +z (the camera looks along +z).
  EXPECT_EQ(Vector2Extension::up + Vector2Extension::down, Vector2Extension::zero);
  EXPECT_EQ(Vector3Extension::up, Vector3(0, 1, 0));
  EXPECT_EQ(Vector3Extension::forward, Vector3(0, 0, 1));
  // A sum of zero shows that the two are opposite; with forward fixed above, back has to be (0, 0,
  // -1).
  EXPECT_EQ(Vector3Extension::back + Vector3Extension::forward, Vector3Extension::zero);
  EXPECT_EQ(Vector2Extension::half * 2.0f, Vector2Extension::one);
}

}  // namespace
}  // namespace game
