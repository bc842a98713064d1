// Piece silhouettes of the search window.
#include "game/ui/item_model.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/frame/object_pool.h"
#include "game/model/item_info.h"

namespace curio {
namespace {

void HideAll(engine::Transform* root) {
  if (root == nullptr) return;
  for (engine::Transform* c : root->children()) c->game_object().set_active(false);
}

engine::Transform* ChildNamed(engine::Transform* root, std::string_view name) {
  if (root == nullptr) return nullptr;
  for (engine::Transform* c : root->children())
    if (c->game_object().name() == name) return c;
  return nullptr;
}

}  // namespace

engine::Transform* ShowOnlyChild(engine::Transform* root, std::string_view name) {
  if (root == nullptr) return nullptr;
  engine::Transform* found = nullptr;
  for (engine::Transform* c : root->children()) {
    // Only the first child with the name counts: once found is set, later children of the same
    // name are hidden like the rest.
    const bool match = found == nullptr && c->game_object().name() == name;
    c->game_object().set_active(match);
    if (match) found = c;
  }
  return found;
}

// The shape name is the item's name plus the index counted from one: a name of "Vase" with
// pieceIndex 0 looks for "Vase1" under both "Dark" and "Light". Everything is hidden first because
// a pooled instance may still show another piece.
ItemModel::ItemModel(engine::GameObject* itemGO, ItemInfo* info, int pieceIndex)
    : itemGO_(itemGO), info_(info), pieceIndex_(pieceIndex) {
  if (info_ != nullptr) targetName_ = info_->Name() + std::to_string(pieceIndex_ + 1);
  if (itemGO == nullptr) return;
  dark_ = engine::Ref<engine::Transform>(itemGO->transform().find("Dark"));
  light_ = engine::Ref<engine::Transform>(itemGO->transform().find("Light"));
  HideAll(dark_.get());
  HideAll(light_.get());
  darkTarget_ = engine::Ref<engine::Transform>(ChildNamed(dark_.get(), targetName_));
  lightTarget_ = engine::Ref<engine::Transform>(ChildNamed(light_.get(), targetName_));
  if (!darkTarget_ || !lightTarget_) engine::Log::warning("ItemModel: no piece shape named " + targetName_);
  if (engine::Transform* d = darkTarget_.get()) d->game_object().set_active(true);
}

// Shapes are hidden while the instance is still held; dropping the reference afterwards makes a
// second call return early, so one instance is not given back twice.
void ItemModel::Recycle() {
  engine::GameObject* go = itemGO_.get();
  if (go == nullptr) return;
  HideAll(dark_.get());
  HideAll(light_.get());
  ObjectPool::Instance().Recycle(go, true);
  itemGO_ = {};
}

// success_ is set before AddPiece, so a repeated call stops at the first line and cannot store the
// piece again. Missing shapes only skip the visual swap; the piece is still stored.
void ItemModel::GetPiece() {
  if (success_) return;
  success_ = true;
  picked_ = true;
  if (engine::Transform* d = darkTarget_.get()) d->game_object().set_active(false);
  if (engine::Transform* l = lightTarget_.get()) l->game_object().set_active(true);
  if (info_ != nullptr) info_->AddPiece(true, pieceIndex_);
}

}  // namespace curio
