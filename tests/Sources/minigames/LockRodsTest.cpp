// The lock's rods and nuts as the player sees them: every rod under the pointer takes a click,
// never more than the four moves of an attempt, and a nut turns about its own centre at its own
// size while its rod slides, resting a twelfth of a turn on when the rod stops in its middle.

#include <cmath>

#include "Sources/minigames/MiniGameLock.h"
#include "source/math/Matrix4.h"
#include "source/render/RenderObject.h"
#include "source/render/VertexBuffer_D3D7.h"
#include "tests/Sources/minigames/PlayBench.h"

namespace {

constexpr float kPi = 3.14159265f;

class LockRods : public PlayBench {
 protected:
  GUIWindow& Rod(MiniGame& game, int rod) { return Found(game.FindChild("rod" + std::to_string(rod + 1))); }
  bool Moving(MiniGame& game, int rod) { return Found(Rod(game, rod).GetVisual().GetModel()).GetAnimation().IsPlaying(); }
  // Lays rod `over` on rod `under` and clicks where both lie (a rod's middle lies within its
  // slide from either end).
  void ClickStacked(MiniGame& game, int over, int under) {
    const Vector3 at = Pose(Rod(game, under)), parent = Pose(Found(Rod(game, over).GetParent()));
    Rod(game, over).SetMatrix(Matrix4::MakeTranslation(at.x - parent.x, at.y - parent.y, at.z - parent.z));
    Frame();
    const Vector2 point(at.x, at.y);
    ASSERT_TRUE(Picks(Rod(game, over), point) && Picks(Rod(game, under), point));
    Click(point);
  }
  void Push(MiniGame& game, int rod) {
    ClickPiece(game, "rod" + std::to_string(rod + 1));
    RunFor(1.6f);
  }
};

TEST_F(LockRods, EveryRodUnderThePointerTakesTheClick) {
  auto* lock = Start<MiniGameLock>("lock");
  ClickStacked(*lock, 1, 0);
  EXPECT_EQ(lock->GetMoves(), 2) << "both rods under the pointer moved";
  EXPECT_TRUE(Moving(*lock, 0) && Moving(*lock, 1));
}

TEST_F(LockRods, AClickTakesNoRodBeyondTheFourthMove) {
  // An order whose last rod is not the last by number, so that a rod resting in its middle with a
  // higher number can lie under the pointer with it.
  MiniGameLock* lock = nullptr;
  for (uint32_t seed = 1; seed < 100; ++seed) {
    SetRandState(seed);
    lock = Start<MiniGameLock>("lock");
    if (lock->GetRightOrder()[3] != 3) break;
    Destroy(lock);
    lock = nullptr;
  }
  ASSERT_NE(lock, nullptr);
  const auto order = lock->GetRightOrder();
  for (int i = 0; i < 3; ++i) Push(*lock, order[i]);
  ASSERT_EQ(lock->GetMoves(), 3);
  int resting = -1;  // a rod in its middle numbered above the last right one
  for (int i = 0; i < 3; ++i) {
    if (order[i] > order[3]) resting = order[i];
  }
  ASSERT_GE(resting, 0);
  ClickStacked(*lock, resting, order[3]);
  EXPECT_EQ(lock->GetMoves(), 4);
  RunFor(1.0f);
  EXPECT_EQ(lock->GetResult(), "win") << "the rod resting under the pointer was not taken as a fifth";
}

// How the nut's picture lies on the screen: its turn (degrees clockwise), its size and where its
// centre shows, from the blended corners and their texture coordinates.
struct NutPicture {
  float turn = 0.0f;
  float scale = 0.0f;
  float centre_u = 0.0f, centre_v = 0.0f;
};

NutPicture SeeNut(const RenderObject& nut) {
  VertexBuffer_D3D7& vertices = Found(nut.GetVertices());
  const Vertex& a = Found(vertices.GetVertex(0));
  const Vertex& b = Found(vertices.GetVertex(1));
  const Vertex& c = Found(vertices.GetVertex(2));
  const Vertex& d = Found(vertices.GetVertex(3));
  // The texture coordinates along the quad's two edges; the map from the screen into the picture
  // is a turn and a scale when the picture is neither stretched nor sheared.
  const float px = b.x - a.x, py = b.y - a.y, qx = c.x - a.x, qy = c.y - a.y;
  const float du1 = b.u - a.u, dv1 = b.v - a.v, du2 = c.u - a.u, dv2 = c.v - a.v;
  const float det = px * qy - py * qx;
  const float m00 = (du1 * qy - du2 * py) / det, m01 = (du2 * px - du1 * qx) / det;
  const float m10 = (dv1 * qy - dv2 * py) / det, m11 = (dv2 * px - dv1 * qx) / det;
  NutPicture seen;
  seen.scale = std::sqrt(std::fabs(m00 * m11 - m01 * m10));
  // The picture turns clockwise as its coordinates turn anticlockwise under the screen.
  seen.turn = std::atan2(m10, m00) * 180.0f / kPi;
  seen.centre_u = (a.u + d.u) / 2.0f;
  seen.centre_v = (a.v + d.v) / 2.0f;
  EXPECT_NEAR(m00, m11, 0.02f * seen.scale) << "not stretched";
  EXPECT_NEAR(m01, -m10, 0.02f * seen.scale) << "not sheared";
  return seen;
}

TEST_F(LockRods, ANutTurnsAboutItsCentreAtItsSizeAndRestsATwelfthOfATurnOn) {
  auto* lock = Start<MiniGameLock>("lock");
  for (int rod = 0; rod < 4; ++rod) {
    SCOPED_TRACE(rod);
    const RenderObject& nut = Found(Found(lock->FindChild(rod == 0 ? "nut1q" : "nut" + std::to_string(rod + 1))).GetVisual().GetModel());
    const NutPicture rest = SeeNut(nut);
    ClickPiece(*lock, "rod" + std::to_string(rod + 1));
    float last = 0.0f;
    for (float t = 0.0f; t < 0.9f; t += 0.02f) {  // a wrong rod springs back a second after the click
      Frame();
      const NutPicture now = SeeNut(nut);
      EXPECT_NEAR(now.scale, rest.scale, 0.01f * rest.scale) << "at " << t << " s";
      EXPECT_NEAR(now.centre_u, 0.5f, 0.01f) << "the picture stays on its centre";
      EXPECT_NEAR(now.centre_v, 0.5f, 0.01f);
      const float turned = std::fabs(std::remainder(now.turn - rest.turn, 360.0f));
      EXPECT_GE(turned, last - 2.0f) << "no step back at " << t << " s (a rod stops where it passed its middle)";
      last = turned;
    }
    EXPECT_NEAR(last, 30.0f, 0.5f) << "resting a twelfth of a turn on";
    if (lock->GetResult() != "wait") break;  // the fourth right rod opened it
    RunFor(1.0f);                           // a wrong rod springs the lock back
  }
}

}  // namespace

// A player clicking fast clicks a rod while the lock springs back: that rod turns back to its
// middle and the lock goes on taking clicks (it had waited for ever for a rod that never came).
TEST_F(LockRods, ARodClickedWhileTheLockSpringsBackStopsInItsMiddleAndTheLockGoesOn) {
  auto* lock = Start<MiniGameLock>("lock");
  const auto order = lock->GetRightOrder();
  const int wrong = order[0] == 0 ? 3 : 0;  // a rod that rests at its start, and is not first
  ClickPiece(*lock, "rod" + std::to_string(wrong + 1));
  int frames = 0;
  while (Moving(*lock, wrong) && ++frames < 600) Frame();  // slides to its middle
  while (!Moving(*lock, wrong) && ++frames < 600) Frame();  // then springs back
  ASSERT_LT(frames, 600);
  Frame();
  ASSERT_TRUE(Moving(*lock, wrong)) << "still on its way back";
  ClickPiece(*lock, "rod" + std::to_string(wrong + 1));
  RunFor(3.0f);
  EXPECT_FALSE(Moving(*lock, wrong));
  EXPECT_EQ(lock->GetMoves(), 0) << "the wrong rod sprang the lock back again";
  for (int rod : order) Push(*lock, rod);
  EXPECT_EQ(lock->GetResult(), "win") << "the lock took no more clicks";
}
