// The picture of collect details is put together ring by ring about its centre piece, so each
// piece has a neighbour in place when it lands. The loose pieces lie where the game's form heaps
// them; each is carried to its place in one move, and the next press waits until the screen shows
// the piece gone from its heap and over the board: on a loaded machine frames come late, and a
// press where a piece no longer lies (beside the pieces) closes the game. A move the game lost
// leaves its piece on its heap, and only a piece the screen still shows there is carried again.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/e2e/MiniGameWins.h"
#include "tests/e2e/wins/WinHands.h"
#include "tools/content/minigames/CollectDetailsLayout.h"

namespace e2e {
namespace {

using namespace collect_details;

// The middles of the loose pieces, by their place in the picture.
std::array<Point, kPieces> HeapCentres() {
  std::array<Point, kPieces> centres{};
  int n = 0;
  for (int k : Shuffled()) {
    if (k == kCentre) continue;
    float x = 0, y = 0;
    HeapSpot(n++, x, y);
    centres[k] = {x + kPiece / 2, y + kPiece / 2};
  }
  return centres;
}

Point PlaceCentre(int k) {
  return {kBoardLeft + kPiece * static_cast<float>(k % kSide) + kPiece / 2,
          kBoardTop - kPiece * static_cast<float>(k / kSide) - kPiece / 2};
}

Area Inside(Point c) { return {c.x - 24, c.y - 24, c.x + 24, c.y + 24}; }

// Carries the piece from its heap to its place in one move, each press and release standing
// still long enough that a slow frame sees it apart from the move.
void Carry(GameScreen& screen, Point from, Point to) {
  screen.Xdotool(screen.Move(from) + " sleep 0.25 mousedown 1 sleep 0.25 " + screen.Move(to) + " sleep 0.25 mouseup 1 sleep 0.1");
}

}  // namespace

bool WinCollectDetails(GameScreen& screen) {
  const std::array<Point, kPieces> heap = HeapCentres();
  const WindowPixels start = Settled(screen, "collect_details-heaps", {12, 130, 1016, 640}, 10000);
  const auto on_heap = [&](const WindowPixels& pixels, int k) { return screen.Same(pixels, start, Inside(heap[k])); };
  const auto at_place = [&](const WindowPixels& pixels, int k) {
    return !screen.Same(pixels, start, Inside(PlaceCentre(k)));
  };
  // The game's answer: a piece it takes in is lit brighter than it lay on its heap; one still held
  // or refused shows at its place as dim as it lay there.
  const auto lit = [&](const WindowPixels& pixels, int k) {
    const Rgb now = ColourAt(screen, pixels, PlaceCentre(k), 24), was = ColourAt(screen, start, heap[k], 24);
    return now.r + now.g + now.b > (was.r + was.g + was.b) * 11 / 10 + 6;
  };
  // The last piece ends the game: it closes, or starts afresh with the first ring's places empty.
  const auto ended = [&](const WindowPixels& pixels) { return screen.Same(pixels, start, Inside(PlaceCentre(kCentre + 1))); };
  WindowPixels seen = start;
  for (int ring = 1; ring <= kSide / 2; ++ring) {
    for (int k = 0; k < kPieces; ++k) {
      if (std::max(std::abs(k / kSide - kCentre / kSide), std::abs(k % kSide - kCentre % kSide)) != ring) continue;
      const bool last_ring = ring == kSide / 2;
      bool placed = false;
      for (int attempt = 0; attempt < 3 && !placed; ++attempt) {
        // Only a piece the screen shows is pressed: on its heap, or dim at its place (dropped
        // there, not yet taken in). Anywhere else no press is safe.
        if (on_heap(seen, k)) {
          Carry(screen, heap[k], PlaceCentre(k));
        } else if (at_place(seen, k)) {
          Carry(screen, PlaceCentre(k), PlaceCentre(k));
        } else {
          return false;
        }
        bool over = false;
        placed = screen.WaitFor("collect_details-" + std::to_string(k) + "-" + std::to_string(attempt), kTimeout,
                                [&](const WindowPixels& pixels) {
                                  over = last_ring && ended(pixels);
                                  return over || (!on_heap(pixels, k) && at_place(pixels, k) && lit(pixels, k));
                                });
        if (over) return true;
        seen = screen.frame;
      }
      if (!placed) return false;
    }
  }
  return true;
}

}  // namespace e2e
