// What the reference record classes share: the cache of every record of their table by key
// (in row order), the lookup that logs a missing key, and the names the loader and the error
// lines use. A record class is `struct RefX final : RefRecord<RefX>` with kClassName ("RefX",
// which also names the table "refdata/x"), kKeyName (the key column) and its LoadByLine.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/data/ref_base.h"
#include "game/data/ref_cache.h"

namespace curio {

template <class Derived>
struct RefRecord : RefBase {
  // Every record of the table, in row order.
  static inline RefCache<int, Derived> cacheMap;

  // The record with that key; nullptr after logging "error <class> key:" + key when there is none.
  static const Derived* GetRef(int key) {
    const Derived* ref = cacheMap.Find(key);
    if (ref == nullptr)
      engine::Log::error("error " + std::string(Derived::kClassName) + " key:" + std::to_string(key));
    return ref;
  }

  std::string_view GetFirstKeyName() const override { return Derived::kKeyName; }
  std::string_view GetTypeName() const override { return Derived::kClassName; }
};

}  // namespace curio
