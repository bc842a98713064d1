// Registry of the UI's CPU textures.
#include "engine/ui/ui_texture.h"

#include <memory>

namespace engine {
namespace {

// Keeps textures in two parallel vectors indexed by id: one owns them, the other is the
// raw-pointer list handed out to callers. Removal empties a slot in place and slots are not
// reused, so other ids stay valid and a removed id yields nullptr. The constructor fills slot 0
// with the white texture before any other can be created.
struct Registry {
  std::vector<std::unique_ptr<UiTexture>> owned;
  std::vector<UiTexture*> view;
  Registry() {
    auto white = std::make_unique<UiTexture>();
    white->id = kWhiteTexture;
    white->name = "white";
    white->width = 4;
    white->height = 4;
    white->rgba.assign(std::size_t{64}, 255);  // 4 x 4 texels
    view.push_back(white.get());
    owned.push_back(std::move(white));
  }
};

Registry& reg() {
  static Registry r;
  return r;
}

}  // namespace

UiTextureId UiTextures::create(std::string name, int width, int height) {
  Registry& r = reg();
  auto t = std::make_unique<UiTexture>();
  t->id = static_cast<UiTextureId>(r.owned.size());
  t->name = std::move(name);
  t->width = width > 0 ? width : 1;
  t->height = height > 0 ? height : 1;
  t->rgba.assign(static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4, 0);
  // The buffer is all zeros, so no row counts as used until a mark_dirty call raises this.
  t->used_rows = 0;
  r.view.push_back(t.get());
  r.owned.push_back(std::move(t));
  return r.owned.back()->id;
}

UiTexture* UiTextures::get(UiTextureId id) {
  Registry& r = reg();
  return id < r.view.size() ? r.view[id] : nullptr;
}

const std::vector<UiTexture*>& UiTextures::all() { return reg().view; }

void UiTextures::remove(UiTextureId id) {
  Registry& r = reg();
  if (id == kWhiteTexture || id >= r.view.size()) return;
  r.view[id] = nullptr;
  r.owned[id].reset();
}

}  // namespace engine
