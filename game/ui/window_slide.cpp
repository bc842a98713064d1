// The rise and fall of a window's Root.
#include "game/ui/window_slide.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace curio {

// Moves a window's root between y 0 and hiddenY_, holding one tween at a time. In and Out go
// through Start, which stops the previous slide before making the next, so a replaced slide never
// runs its callback. Hide places the root at hiddenY_ without a tween.
void WindowSlide::Stop() {
  if (slide_.is_active()) slide_.kill();
  slide_ = {};
}

void WindowSlide::Hide(engine::RectTransform* root) {
  Stop();
  if (root != nullptr) root->set_anchored_position({0.f, hiddenY_});
}

void WindowSlide::In(engine::RectTransform* root, const engine::GameObject& window,
                     std::function<void()> arrived) {
  if (root == nullptr) return;
  Start(*root, 0.f, window, std::move(arrived));
}

void WindowSlide::Out(engine::RectTransform* root, const engine::GameObject& window,
                      std::function<void()> gone) {
  Stop();
  if (root == nullptr) {
    if (gone) gone();
    return;
  }
  Start(*root, hiddenY_, window, std::move(gone));
}

void WindowSlide::Start(engine::RectTransform& root, float y, const engine::GameObject& window,
                        std::function<void()> done) {
  Stop();
  // Linked to the window, so a window destroyed mid-slide takes its tween with it.
  slide_ = engine::tween_anchored_y(root, y, seconds_)
               .set_ease(engine::Ease::Linear)
               .set_unscaled(true)
               .set_link(window);
  // The handle is cleared before done runs, so the callback finds no slide held here. The lambda
  // keeps this, which is why the destructor must stop the tween.
  slide_.on_complete([this, done = std::move(done)] {
    slide_ = {};
    if (done) done();
  });
}

}  // namespace curio
