// Rating prompt: when it is due, the stars, and the saved answer.
#include "game/ui/rate_window.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/ads/sdk_bundle.h"
#include "game/data/local_save.h"

namespace curio {
namespace {

const engine::Color kStarOff{0.84f, 0.80f, 0.75f, 1.f};
const engine::Color kStarOn{1.f, 0.80f, 0.16f, 1.f};

}  // namespace

// The numbers must match the State values that OnStarClick and OnNeverClick save. Anything else,
// including a key never written, counts as unanswered.
RateWindow::State RateWindow::SavedState() {
  const int s = LocalSave::GetInt(RATE_STATE, 0);
  if (s == 1) return State::Rated;
  if (s == 2) return State::Never;
  return State::None;
}

// A saved answer ends the asking for good. Until then the threshold is kFirstAsk, or the count
// that OnLaterClick stored.
bool RateWindow::ShouldAsk(int searchCount) {
  if (SavedState() != State::None) return false;
  return searchCount >= LocalSave::GetInt(RATE_NEXT, kFirstAsk);
}

bool RateWindow::Ask(int searchCount) {
  if (!ShouldAsk(searchCount)) return false;
  RateWindow* w = Instance();
  if (w == nullptr) {
    engine::Log::error("RateWindow: no window template");
    return false;
  }
  // Set before opening, because OnLaterClick computes the next threshold from it.
  w->searchCount_ = searchCount;
  WindowMgr::Instance().OpenWindow<RateWindow>();
  return true;
}

void RateWindow::InitCtrl() {
  const engine::GameObject& go = game_object();
  for (int i = 0; i < kStars; ++i)
    stars_[static_cast<std::size_t>(i)] = engine::Ref<engine::Button>(
        UiUtil::GetChildControl<engine::Button>(&go, "Root/BG/Stars/" + std::to_string(i + 1)));
  btnLater_ = engine::Ref<engine::Button>(UiUtil::GetChildControl<engine::Button>(&go, "Root/BG/btnLater"));
  btnNever_ = engine::Ref<engine::Button>(UiUtil::GetChildControl<engine::Button>(&go, "Root/BG/btnNever"));
  if (!btnLater_ || !btnNever_ || !stars_[kStars - 1])
    engine::Log::error("RateWindow: the template lacks Root/BG/Stars/1..5, btnLater or btnNever");
}

void RateWindow::OnPreOpen() {
  answered_ = false;
  // A close timer left from an earlier opening would shut the window that is opening now.
  if (thanks_.is_active()) thanks_.kill();
  thanks_ = {};
  LightStars(0);
}

void RateWindow::InitMsg() {
  // Stars count from 1 while the array counts from 0, so index 2 reports three stars.
  for (int i = 0; i < kStars; ++i)
    starHooks_[static_cast<std::size_t>(i)].Add(stars_[static_cast<std::size_t>(i)].get(),
                                                [this, i] { OnStarClick(i + 1); });
  laterHook_.Add(btnLater_.get(), [this] { OnLaterClick(); });
  neverHook_.Add(btnNever_.get(), [this] { OnNeverClick(); });
}

void RateWindow::ClearMsg() {
  for (auto& h : starHooks_) h.Remove();
  laterHook_.Remove();
  neverHook_.Remove();
}

// Lights the first n stars: 3 lights indices 0 to 2, and 0 turns them all off.
void RateWindow::LightStars(int n) {
  shownStars_ = n;
  for (int i = 0; i < kStars; ++i)
    if (engine::Button* b = stars_[static_cast<std::size_t>(i)].get())
      if (engine::Image* img = b->game_object().get_component<engine::Image>())
        img->set_color(i < n ? kStarOn : kStarOff);
}

void RateWindow::OnStarClick(int stars) {
  // The window stays open for a moment after a rating, so further clicks on any button must be
  // ignored.
  if (answered_) return;
  answered_ = true;
  LightStars(stars);
  // Saved at once rather than after the delay, so the answer does not depend on the timer
  // finishing.
  LocalSave::SetInt(RATE_STATE, static_cast<int>(State::Rated));
  SDKBundle::TrackCustomEvent(kRateEvent, {stars});
  // The lit stars stay a moment before the prompt goes.
  thanks_ = engine::TweenManager::global().delayed_call(kThanksTime, [this] {
    thanks_ = {};
    CloseWindow();
  });
  // Unscaled time lets the prompt close even while game time is slowed or stopped.
  thanks_.set_unscaled(true);
}

void RateWindow::OnLaterClick() {
  if (answered_) return;
  // The state stays None, so the prompt comes back once kLaterSearches more searches are done.
  LocalSave::SetInt(RATE_NEXT, searchCount_ + kLaterSearches);
  CloseWindow();
}

void RateWindow::OnNeverClick() {
  if (answered_) return;
  answered_ = true;
  LocalSave::SetInt(RATE_STATE, static_cast<int>(State::Never));
  CloseWindow();
}

}  // namespace curio
