// Found pieces on the check panel.
#include "game/ui/check_item.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/frame/object_pool.h"
#include "game/model/item_info.h"
#include "game/ui/item_model.h"

namespace curio {

// Picks a found piece's picture by name and returns the pooled object in Clear. Index 0 selects
// the name ending in 1; without an item the name is empty.
CheckItem::CheckItem(engine::GameObject* itemGO, ItemInfo* info, int index)
    : itemGO_(itemGO), info_(info), pieceIndex_(index) {
  if (itemGO == nullptr) return;
  pieceRoot_ = engine::Ref<engine::Transform>(itemGO->transform().find("Light"));
  const std::string name = info_ ? info_->Name() + std::to_string(index + 1) : std::string();
  shown_ = engine::Ref<engine::Transform>(ShowOnlyChild(pieceRoot_.get(), name));
  // Only a warning: the item stays usable, with shown() giving nullptr.
  if (!shown_) engine::Log::warning("CheckItem: no piece picture named " + name);
}

void CheckItem::Clear() {
  if (engine::Transform* root = pieceRoot_.get())
    for (engine::Transform* c : root->children()) c->game_object().set_active(false);
  shown_ = {};
  if (engine::GameObject* go = itemGO_.get()) ObjectPool::Instance().Recycle(go, true);
  // Forgetting the object keeps a second Clear from recycling it twice.
  itemGO_ = {};
}

}  // namespace curio
