// Keeps deactivated scene objects per instance name and hands them out again, so lists,
// pieces, visitors and coin effects create no new objects once enough are idle.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/res/template.h"
#include "engine/scene/object_ref.h"
#include "game/frame/singleton.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace curio {

class ObjectPool : public Singleton<ObjectPool> {
 public:
  // Creates the root scene object "Pool" in the current scene.
  void Init();

  // Instance of a template, named templateName + "(Clone)": the one idle longest when
  // there is one, else a new one from the template (loaded once per template name, from
  // path + "/" + templateName, or templateName when path is empty). isResetPos zeroes the
  // local position and rotation (never the scale). Nullptr when the template is missing.
  engine::GameObject* GetGO(std::string_view path, std::string_view templateName,
                            engine::Transform* parentTrans, bool isResetPos);
  engine::GameObject* Get(std::string_view templateName, engine::Transform* parentTrans, bool isResetPos);
  engine::GameObject* Get(std::string_view templateName, bool isResetPos);
  engine::GameObject* Get(std::string_view path, std::string_view templateName,
                          engine::Transform* parentTrans, bool isResetPos);
  engine::GameObject* Get(std::string_view path, std::string_view templateName, bool isResetPos);

  // Pools o under its current name and deactivates it (under "Pool" when isResetParent).
  engine::GameObject* Recycle(engine::GameObject* o, bool isResetParent);

  engine::Transform* PoolTrans() const { return poolTrans.get(); }
  engine::Transform* GetTrans() const { return poolTrans.get(); }

  // Idle instances pooled under a name (tests, diagnostics).
  std::size_t IdleCount(std::string_view instanceName) const;

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class V>
  using NameMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

  // Oldest first. A vector, not a deque: a deque cycled through push_back / pop_front keeps
  // allocating blocks, and the idle lists are short.
  NameMap<std::vector<engine::ObjectRef>> poolDic;
  NameMap<std::shared_ptr<const engine::Template>> GODic;
  engine::Ref<engine::Transform> poolTrans;
};

}  // namespace curio
