// Generic loading of one reference table into the cache of its record class.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "game/data/d2_table_mgr.h"
#include "game/data/ref_cache.h"
#include "game/data/ref_data_source.h"
#include "game/frame/singleton.h"

namespace curio {

namespace detail {
// "RefItem" -> "item": the class name without its first three letters, in lower case.
inline std::string RefTableName(std::string_view className) {
  std::string name(className.size() > 3 ? className.substr(3) : std::string_view{});
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}
}  // namespace detail

template <class T>
class BaseRefDataMgr : public Singleton<T> {
 public:
  // Loads started and not finished yet; every load finishes inside LoadGeneric.
  static inline int pendings = 0;

  // Logs "LoadTable:<{name}> start ...", loads "refdata/{name}", parses it (field line 2,
  // records from line 3), fills cache and logs "LoadTable:<{name}> end !!! cnt:{size}".
  template <class TKey, class TValue>
  static void LoadGeneric(RefCache<TKey, TValue>& cache) {
    ++pendings;
    const std::string name = detail::RefTableName(TValue::kClassName);
    engine::Log::info("LoadTable:<" + name + "> start ...");
    LoadRefDataResource(name, [&](const TextResource* res) {
      D2Table table = D2TableMgr::LoadTable(res, 2, 3);
      D2TableMgr::LoadByTable(cache, table);
      engine::Log::info("LoadTable:<" + name + "> end !!! cnt:" + std::to_string(cache.size()));
    });
    --pendings;
  }

  // The same as a timed routine that then waits frame by frame while loads are pending.
  template <class TKey, class TValue>
  static engine::Routine Co_LoadGeneric(RefCache<TKey, TValue>& cache) {
    LoadGeneric(cache);
    while (pendings > 0) co_await engine::WaitFrame{};
  }

 protected:
  BaseRefDataMgr() = default;
};

}  // namespace curio
