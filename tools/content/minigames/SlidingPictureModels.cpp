// The mini-games' picture models: every recipe in content/minigames/models (root <models>, each
// <model name=".." .../> one model) is a flat picture centred on its origin whose texture
// coordinates pick one cell of an atlas, a row of equal cells. With more than one frame the model
// is morphed: frame by frame the picture slides from its "from" offset to its "to" offset and its
// cell steps on by "step", so that a rod slides or a cover opens as its animation plays; with
// "turn" the picture turns that many degrees clockwise over the frames (a nut on its bolt). Each is
// written into "data" as an "mlf" file where the game's form looks for it.
//
// The engine blends two frames vertex by vertex, texture coordinates included: a picture that
// stepped from cell to cell would smear across the atlas between frames, and a quad whose corners
// turn would shrink between them. A turning picture therefore turns its corners half the way one
// sense and its texture coordinates half the way the other: the blend of both keeps the picture's
// size, and the quad is drawn larger than the picture so that the corners never cut it.

#include <algorithm>
#include <cmath>
#include <string>

#include "source/model/ModelFileWriter.h"
#include "source/stream/cMemoryStream.h"
#include "source/xml/XmlNode.h"
#include "tools/content/ContentStep.h"
#include "tools/content/RecipeXml.h"

namespace {

constexpr float kDegree = 3.14159265f / 180.0f;

struct PictureRecipe {
  float width = 1.0f, height = 1.0f;
  uint32_t columns = 1, cell = 0, frames = 1, step = 0;
  float from_x = 0.0f, from_y = 0.0f, to_x = 0.0f, to_y = 0.0f;
  float turn = 0.0f;  // degrees clockwise over the frames
};

void AddFrame(const PictureRecipe& r, uint32_t frame, ModelFileData& d) {
  const float t = r.frames > 1 ? static_cast<float>(frame) / static_cast<float>(r.frames - 1) : 0.0f;
  const float cx = r.from_x + (r.to_x - r.from_x) * t;
  const float cy = r.from_y + (r.to_y - r.from_y) * t;
  const uint32_t cell = (r.cell + frame * r.step) % r.columns;
  const float u0 = static_cast<float>(cell) / static_cast<float>(r.columns);
  const float cell_width = 1.0f / static_cast<float>(r.columns);
  // Half the turn clockwise for the corners (y is upward), half anticlockwise for the picture's
  // coordinates within its cell, measured in the quad's own units so that a square cell turns round.
  const float half = 0.5f * r.turn * t * kDegree;
  const float c = std::cos(half), s = std::sin(half);
  Vector3 low(1e30f, 1e30f, 0.0f), high(-1e30f, -1e30f, 0.0f);
  for (const auto& [sx, sy] : {std::pair{-0.5f, -0.5f}, std::pair{0.5f, -0.5f}, std::pair{-0.5f, 0.5f}, std::pair{0.5f, 0.5f}}) {
    const float ox = sx * r.width, oy = sy * r.height;
    const Vector3 at(cx + ox * c + oy * s, cy - ox * s + oy * c, 0.0f);
    const float tx = (ox * c - oy * s) / r.width, ty = (ox * s + oy * c) / r.height;
    d.vertices.push_back(ModelFileVertex{u0 + (0.5f + tx) * cell_width, 0.5f + ty, Vector3(0, 0, -1), at});
    low = Vector3(std::min(low.x, at.x), std::min(low.y, at.y), 0.0f);
    high = Vector3(std::max(high.x, at.x), std::max(high.y, at.y), 0.0f);
  }
  d.bounds.push_back(ModelBox{low, high});
}

ModelFileData MakePicture(const PictureRecipe& r) {
  ModelFileData d;
  d.flags = (r.frames > 1 ? kModelMorph : kModelStatic) | kModelTriangleList;
  d.frame_count = r.frames;
  d.vertex_count = 4;
  for (uint32_t frame = 0; frame < r.frames; ++frame) AddFrame(r, frame, d);
  d.indices = {0, 1, 2, 2, 1, 3};
  return d;
}

uint32_t Count(const XmlNode& node, const char* name, int fallback, int least, int most) {
  const int value = RecipeInteger(node, name, fallback);
  if (value < least || value > most) {
    throw RecipeError{std::string("\"") + name + "\" must be " + std::to_string(least) + " to " + std::to_string(most)};
  }
  return static_cast<uint32_t>(value);
}

void MakeModel(const ContentPaths& paths, const XmlNode& m) {
  const std::string name = RecipeText(m, "name");
  if (name.empty()) throw RecipeError{"a model needs a name"};
  PictureRecipe r;
  r.width = RecipeNumber(m, "width", 64);
  r.height = RecipeNumber(m, "height", 64);
  r.columns = Count(m, "columns", 1, 1, 256);
  r.cell = Count(m, "cell", 0, 0, 255);
  r.frames = Count(m, "frames", 1, 1, 1000);
  r.step = Count(m, "step", 0, 0, 255);
  r.from_x = RecipeNumber(m, "from_x", 0);
  r.from_y = RecipeNumber(m, "from_y", 0);
  r.to_x = RecipeNumber(m, "to_x", r.from_x);
  r.to_y = RecipeNumber(m, "to_y", r.from_y);
  r.turn = RecipeNumber(m, "turn", 0);
  if (!(std::fabs(r.turn) <= 720.0f)) throw RecipeError{"\"turn\" must be -720 to 720 degrees"};
  // Turned coordinates reach past the cell: only a picture of its own may turn.
  if (r.turn != 0.0f && r.columns != 1) throw RecipeError{name + ": a turning picture needs a texture of its own (one column)"};
  const ModelFileData data = MakePicture(r);
  std::string why;
  if (!IsWritableModel(data, &why)) throw RecipeError{name + " cannot be written: " + why};
  cMemoryStream bytes;
  WriteModelFile(data, bytes);
  WriteRecipeOutput(paths.PathFor("data", ResourcePath(name) + ".mlf"), bytes.GetData(), bytes.GetSize());
}

bool MakePictureModels(const ContentPaths& paths) {
  return ForEachRecipe(paths.SourceFor("minigames") + "/models", "models", [&paths](const XmlNode& root) {
    for (const XmlNode* model = root.GetFirstChild(); model != nullptr; model = model->GetNext()) {
      if (model->GetName() == "model") MakeModel(paths, *model);
    }
  });
}

}  // namespace

VELMARIS_CONTENT_STEP("minigame_models", 21, MakePictureModels);
