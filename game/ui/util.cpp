// Pointer hooks, button hooks and sprite setting for views.
#include "game/ui/util.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "game/economy/tool_mgr.h"
#include "game/frame/local_asset_mgr.h"

namespace curio {

void UiUtil::LogMissingControl(std::string_view owner, std::string_view path) {
  engine::Log::error(std::string(owner) + ": no control at " + std::string(path));
}

engine::ListenerId UiUtil::AddListener(engine::PointerArea* hook, engine::PointerEventType eventType,
                                       engine::PointerArea::Fn action) {
  // The 0 stands for "no listener" and RemoveListener ignores it, so a caller can store the result
  // and pass it back without a check.
  if (hook == nullptr) return 0;
  return hook->add_listener(eventType, std::move(action));
}

void UiUtil::RemoveListener(engine::PointerArea* hook, engine::PointerEventType eventType,
                            engine::ListenerId action) {
  if (hook == nullptr || action == 0) return;
  hook->remove_listener(eventType, action);
}

void UiUtil::SetSprite(engine::Image* image, std::string_view spriteName, std::string_view atlasName,
                       bool setNative) {
  if (image == nullptr) return;
  const engine::Sprite* sprite = LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
  if (sprite == nullptr) {
    engine::Log::error("Sprite is null " + std::string(atlasName) + "/" + std::string(spriteName));
  }
  // Set even when null, so a failed load doesn't leave the previous picture standing for the wrong
  // thing.
  image->set_sprite(sprite);
  // An absent picture has no native size; the image keeps its rect.
  if (setNative && sprite != nullptr) image->set_native_size();
}

void ButtonHook::Add(engine::Button* button, std::function<void()> action) {
  // Only one id is kept. Without this, a second Add would leave the first listener on its button
  // with nothing left to remove it by. It runs before the null check, so adding to a null button
  // still unhooks the old one.
  Remove();
  if (button == nullptr) return;
  button_ = engine::Ref<engine::Button>(button);
  id_ = button->add_listener(std::move(action));
}

void ButtonHook::Remove() {
  if (id_ != 0) {
    // The button may have been destroyed before its hook; the weak reference then gives null and
    // only the fields are cleared. A repeated Remove finds id 0 and does nothing.
    if (engine::Button* b = button_.get()) b->remove_listener(id_);
  }
  id_ = 0;
  button_ = {};
}

engine::Color UiUtil::HexColor(std::string_view hex) {
  const engine::Vec4 c = ToolMgr::Instance().HexToColor(hex);
  return engine::Color{c.x, c.y, c.z, c.w};
}

}  // namespace curio
