/*
 * Turns a click on the given object's button into a ChangePage message carrying the page number
 * fixed at construction, and shows or hides that object on request.
 */
#include "game/ui/page_btn.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/frame/send.h"

namespace curio {

PageBtn::PageBtn(engine::GameObject* itemGO, int pageNum) : itemGO_(itemGO), pageNum_(pageNum) {
  if (itemGO != nullptr) btnPage_.Add(itemGO->get_component<engine::Button>(), [this] { OnChangePage(); });
}

void PageBtn::SetEnable(bool enable) {
  if (engine::GameObject* go = itemGO_.get()) go->set_active(enable);
}

void PageBtn::OnChangePage() { Send::SendMsg(SendType::ChangePage, {Arg(pageNum_)}); }

}  // namespace curio
