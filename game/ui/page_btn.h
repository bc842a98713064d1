// A page button of the exhibition window's bag: raises ChangePage with its page number.
#pragma once

#include "engine/scene/object_ref.h"
#include "game/ui/util.h"

namespace engine {
class GameObject;
}

namespace curio {

class PageBtn {
 public:
  // Hooks the button on itemGO.
  PageBtn(engine::GameObject* itemGO, int pageNum);
  ~PageBtn() { ClearData(); }
  PageBtn(const PageBtn&) = delete;
  PageBtn& operator=(const PageBtn&) = delete;

  void SetEnable(bool enable);
  // Unhooks the button.
  void ClearData() { btnPage_.Remove(); }
  void OnChangePage();

  int pageNum() const { return pageNum_; }
  engine::GameObject* itemGO() const { return itemGO_.get(); }

 private:
  engine::ObjectRef itemGO_;
  int pageNum_ = 0;
  ButtonHook btnPage_;
};

}  // namespace curio
