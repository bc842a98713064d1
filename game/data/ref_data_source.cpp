// Table texts come through the asset loader, which logs a missing one.
#include "game/data/ref_data_source.h"

#include <string>

#include "game/frame/local_asset_mgr.h"

namespace curio {

void LoadRefDataResource(std::string_view name, const std::function<void(const TextResource*)>& callback) {
  LocalAssetMgr::Instance().Load_RefData(name, [&](const std::string* text) {
    if (text == nullptr) {
      callback(nullptr);
      return;
    }
    const TextResource res{name, *text};
    callback(&res);
  });
}

}  // namespace curio
