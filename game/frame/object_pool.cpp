// ObjectPool: idle instances per instance name, templates per template name.
#include "game/frame/object_pool.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/frame/local_asset_mgr.h"

namespace curio {

void ObjectPool::Init() {
  engine::Scene* scene = engine::Scene::current();
  if (scene == nullptr) {
    engine::Log::error("ObjectPool.Init: no scene to create \"Pool\" in");
    return;
  }
  // This transform is the parent for the Get overloads that take none and for Recycle with
  // isResetParent, so Init has to run before them.
  poolTrans = engine::Ref<engine::Transform>(&scene->create("Pool").transform());
}

engine::GameObject* ObjectPool::GetGO(std::string_view path, std::string_view templateName,
                                      engine::Transform* parentTrans, bool isResetPos) {
  // The pool key: template "Coin" is looked up as "Coin(Clone)". Recycle files an object under its
  // current name, so one renamed while in use goes to a different list and is not found here.
  const std::string instanceName = std::string(templateName) + "(Clone)";
  engine::GameObject* o = nullptr;
  if (auto it = poolDic.find(instanceName); it != poolDic.end()) {
    auto& idle = it->second;
    // Something else may have destroyed an idle instance meanwhile: never hand that out.
    while (!idle.empty() && o == nullptr) {
      // The entry leaves the list before the check, so dead ones are dropped for good: from [dead,
      // A, B] the loop takes A and leaves [B].
      engine::ObjectRef ref = idle.front();
      idle.erase(idle.begin());
      if (ref.alive()) o = ref.get();
    }
    // Only a reused instance needs this; a new one gets its parent from instantiate below.
    if (o != nullptr) o->transform().set_parent(parentTrans, engine::Transform::Keep::Local);
  }
  if (o == nullptr) {
    std::shared_ptr<const engine::Template> tmpl;
    // The key is the template name without the path, so the first successful load under a name
    // serves later calls whatever path they pass.
    if (auto it = GODic.find(templateName); it != GODic.end()) {
      tmpl = it->second;
    } else {
      tmpl = LocalAssetMgr::Instance().Load_Template(
          path.empty() ? std::string(templateName) : std::string(path) + "/" + std::string(templateName));
      // A failed load is not stored, so the next call for this name tries again.
      if (tmpl) GODic.emplace(std::string(templateName), tmpl);
    }
    if (!tmpl) {
      engine::Log::error("ObjectPool: no template to create \"" + instanceName + "\" from");
      return nullptr;
    }
    o = engine::instantiate(*tmpl, parentTrans);
    if (o == nullptr) {
      engine::Log::error("ObjectPool: creating \"" + instanceName + "\" failed");
      return nullptr;
    }
  }
  // Gives a new instance the name that Recycle will use as its key, so it returns to the list
  // searched above.
  o->set_name(instanceName);
  if (isResetPos) {
    o->transform().set_local_position(engine::Vec3(0.0f));
    o->transform().set_local_euler_angles(engine::Vec3(0.0f));
  }
  // Recycle switched a reused instance off; it comes back on only after its parent, name and any
  // position reset are in place.
  o->set_active(true);
  return o;
}

engine::GameObject* ObjectPool::Get(std::string_view templateName, engine::Transform* parentTrans,
                                    bool isResetPos) {
  // An empty path makes GetGO load by the template name alone.
  return GetGO({}, templateName, parentTrans, isResetPos);
}

engine::GameObject* ObjectPool::Get(std::string_view templateName, bool isResetPos) {
  return GetGO({}, templateName, poolTrans.get(), isResetPos);
}

engine::GameObject* ObjectPool::Get(std::string_view path, std::string_view templateName,
                                    engine::Transform* parentTrans, bool isResetPos) {
  return GetGO(path, templateName, parentTrans, isResetPos);
}

engine::GameObject* ObjectPool::Get(std::string_view path, std::string_view templateName, bool isResetPos) {
  return GetGO(path, templateName, poolTrans.get(), isResetPos);
}

engine::GameObject* ObjectPool::Recycle(engine::GameObject* o, bool isResetParent) {
  if (o == nullptr) {
    engine::Log::error("ObjectPool.Recycle: nothing to recycle");
    return nullptr;
  }
  // Creates an empty list the first time a name is recycled.
  auto& idle = poolDic[o->name()];
  const engine::ObjectRef ref(o);
  // Pooling one instance twice would later hand it to two users at once.
  if (std::find(idle.begin(), idle.end(), ref) != idle.end()) {
    engine::Log::warning("ObjectPool.Recycle: \"" + o->name() + "\" is already in the pool");
  } else {
    idle.push_back(ref);
  }
  // This and the deactivation also apply to an object that was already pooled. Without
  // isResetParent the idle object stays under its present parent.
  if (isResetParent) o->transform().set_parent(poolTrans.get(), engine::Transform::Keep::Local);
  o->set_active(false);
  return o;
}

std::size_t ObjectPool::IdleCount(std::string_view instanceName) const {
  // StringHash and equal_to<> let find take the view without building a string, and an unknown
  // name adds no entry. The count includes instances destroyed while idle that GetGO has not
  // dropped yet.
  auto it = poolDic.find(instanceName);
  return it == poolDic.end() ? 0 : it->second.size();
}

}  // namespace curio
