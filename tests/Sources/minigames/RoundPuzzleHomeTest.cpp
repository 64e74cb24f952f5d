// The round puzzle's home check as the player meets it: after a turn, a chip's lamp lights when
// the chip lies within half a unit of its point across the board, whichever way the offset runs.

#include <algorithm>
#include <string>

#include "Sources/minigames/MiniGameRoundPuzzle.h"
#include "source/math/Matrix4.h"
#include "tests/Sources/minigames/PlayBench.h"

namespace {

class RoundPuzzleHome : public PlayBench {
 protected:
  // Moves chip k's point to where the chip lies, shifted by (dx, dy).
  void PutPointBy(MiniGame& game, int chip, float dx, float dy) {
    GUIWindow& point = Found(game.FindChild("point_" + std::to_string(chip)));
    const Vector3 at = Pose(Found(game.FindChild("chip_" + std::to_string(chip))));
    const Vector3 parent = Pose(Found(point.GetParent()));
    point.SetMatrix(Matrix4::MakeTranslation(at.x + dx - parent.x, at.y + dy - parent.y, at.z - parent.z));
  }
  // A button whose turn leaves the chip where it lies.
  static int ButtonSparing(const MiniGameRoundPuzzle& puzzle, int chip) {
    for (int button = 0; button < MiniGameRoundPuzzle::kButtons; ++button) {
      const auto& places = MiniGameRoundPuzzle::kTurns[button];
      if (std::none_of(std::begin(places), std::end(places), [&](int place) { return puzzle.ChipAt(place) == chip; })) {
        return button;
      }
    }
    return -1;
  }
};

TEST_F(RoundPuzzleHome, ALampLightsForAChipWithinHalfAUnitOfItsPoint) {
  const struct {
    float dx, dy;
    bool lit;
  } cases[] = {
      {0.0f, 0.0f, true},   {0.3f, 0.0f, true},   {0.0f, -0.45f, true}, {0.3f, 0.3f, true},
      {0.4f, 0.4f, false},  {-0.45f, 0.3f, false}, {0.5f, 0.0f, false}, {0.0f, 0.6f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "off by " << c.dx << ", " << c.dy);
    auto* puzzle = Start<MiniGameRoundPuzzle>("round_puzzle");
    // A ring chip: the centre chip has no point.
    const int chip = puzzle->ChipAt(0) == 1 ? 2 : 1;
    const int button = ButtonSparing(*puzzle, chip);
    ASSERT_GE(button, 0);
    PutPointBy(*puzzle, chip, c.dx, c.dy);
    ClickPiece(*puzzle, "button_turn_" + std::to_string(button));
    RunFor(1.0f);
    EXPECT_EQ(IsShown(puzzle->FindChild("symbol_" + std::to_string(chip))), c.lit);
    Destroy(puzzle);
  }
}

}  // namespace
