// The world map: search counts per square, unlock grades, search prices and the search
// window's offer to search the same square again.
#pragma once

#include <vector>

namespace curio {

class MapInfo {
 public:
  static constexpr const char* MAP_SEARCH_TIMES = "MAP_SEARCH_TIMES";
  static constexpr int SQUARE_COUNT = 5;
  static constexpr int BASE_SEARCH_PRICE = 50;
  static constexpr int SEARCH_ADD = 5;
  static constexpr float PRICE_LEVEL_MUL = 9.f;

  MapInfo();  // reads "MAP_SEARCH_TIMES"
  // Writes the counts. Also run whenever a count changes, so a killed game keeps it.
  void Save();

  int GetUnlockLevel(int index) const;  // 0, 5, 10, 15, 20
  bool CheckCanUnlock(int index) const;
  void Unlock(int index);  // search count 0
  // (50 + 5 x searches made) x 9^index, the power in single precision.
  double GetSearchPrice(int index) const;
  // curIndex = index, count + 1, RefreshMap. The caller has taken the gold.
  void Search(int index);
  enum class BuyResult { Locked, NoGold, Bought };
  struct Purchase {
    BuyResult result = BuyResult::Locked;
    bool firstSquareDone = false;  // the purchase ended the tutorial's FirstSquare step
  };
  // A map square's search bought with gold: a locked square (logged) or too little gold
  // changes nothing; otherwise the tutorial leaves FirstSquare, the "Search" event is
  // tracked, the price taken and Search(index) run. The caller shows the tip or switches
  // the mode.
  Purchase BuySearch(int index);
  double GetAgainPrice() const;
  // Takes the price, Search(curIndex), mode Search, and 1 s later SetWareHouse [curIndex].
  void SearchAgain();
  // ShowRate [1, searches of square 0] on the change from Search to Show.
  void CheckRate();

  int curIndex() const { return curIndex_; }
  int GetSearchTimes(int index) const;
  const std::vector<int>& SearchTimes() const { return searchTimes_; }

 private:
  bool ValidIndex(int index, const char* what) const;

  std::vector<int> searchTimes_;
  std::vector<int> unlockGrades_{0, 5, 10, 15, 20};
  int curIndex_ = 0;
};

}  // namespace curio
