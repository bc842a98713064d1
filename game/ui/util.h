// Helpers every view uses: child lookup by path, components added when missing, pointer and
// button hooks, sprites by atlas and name. (curio::Util is the number parser of game/data,
// hence UiUtil.)
#pragma once

#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_area.h"

namespace engine {
class Image;
}

namespace curio {

class UiUtil {
 public:
  // The component T of the descendant of obj at the slash-separated path ("Root/BG/btnClose",
  // each step a direct child; "" is obj itself); nullptr when the path does not resolve or the
  // object has no T. T may also be engine::Transform or engine::GameObject. Logs nothing.
  template <class T>
  static T* GetChildControl(const engine::GameObject* obj, std::string_view target) {
    if (obj == nullptr) return nullptr;
    engine::Transform* t = obj->transform().find(target);
    if (t == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, engine::Transform>)
      return t;
    else if constexpr (std::is_same_v<T, engine::GameObject>)
      return &t->game_object();
    else
      return t->game_object().template get_component<T>();
  }
  template <class T>
  static T* GetChildControl(const engine::Transform* tr, std::string_view target) {
    return tr ? GetChildControl<T>(&tr->game_object(), target) : nullptr;
  }
  // The same as a weak reference, logging "<owner>: no control at <path>" when it is
  // missing: the lookup every window's InitCtrl uses.
  template <class T>
  static engine::Ref<T> Control(const engine::GameObject& go, std::string_view path, std::string_view owner) {
    T* c = GetChildControl<T>(&go, path);
    if (c == nullptr) LogMissingControl(owner, path);
    return engine::Ref<T>(c);
  }
  static void LogMissingControl(std::string_view owner, std::string_view path);

  // The component T of go, added when missing; nullptr for nullptr.
  template <class T>
  static T* AddMissingComponent(engine::GameObject* go) {
    return go ? &go->get_or_add_component<T>() : nullptr;
  }
  template <class T>
  static T* AddMissingComponent(const engine::Component* c) {
    return c ? AddMissingComponent<T>(&c->game_object()) : nullptr;
  }

  // Adds action to the hook's entry for eventType; 0 (nothing added) for a null hook.
  static engine::ListenerId AddListener(engine::PointerArea* hook, engine::PointerEventType eventType,
                                        engine::PointerArea::Fn action);
  // Removes the listener from the entry for eventType; nothing for a null hook or unknown id.
  static void RemoveListener(engine::PointerArea* hook, engine::PointerEventType eventType,
                             engine::ListenerId action);

  // Loads "Atlas/<atlasName>/<spriteName>" and sets it on the image (also when it is absent,
  // after "Sprite is null <atlas>/<name>"); setNative sizes the image to the sprite.
  static void SetSprite(engine::Image* image, std::string_view spriteName, std::string_view atlasName,
                        bool setNative = false);

  // The colour of an HTML colour text ("#RRGGBB", "#RRGGBBAA", ...) as ToolMgr::HexToColor
  // reads it: transparent black, logged, for a bad text.
  static engine::Color HexColor(std::string_view hex);
};

// One click listener on a button, added in InitMsg and removed in ClearMsg. Safe when the
// button is missing or gone; adding twice replaces the first listener.
class ButtonHook {
 public:
  void Add(engine::Button* button, std::function<void()> action);
  void Remove();
  bool active() const { return id_ != 0 && button_.alive(); }

 private:
  engine::Ref<engine::Button> button_;
  engine::ListenerId id_ = 0;
};

}  // namespace curio
