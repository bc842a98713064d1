// Short texts for money and durations, the HUD's count-up lerp and the colour-text parser.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "game/data/setting_info.h"
#include "game/frame/singleton.h"

namespace curio {

class ToolMgr : public Singleton<ToolMgr> {
 public:
  // Up to 10^unitCount in full ("#0", or "#0.0" with getFloat); above, divided by 1000 per
  // unit with at most two decimals, trailing zeros trimmed, plus GetUnit. 0 without
  // enableZero reads "Free".
  std::string ACNum(double num, bool enableZero, bool getFloat, int unitCount) const;
  // Same text appended to out (cleared first): no allocation once out has grown.
  void ACNum(std::string& out, double num, bool enableZero, bool getFloat, int unitCount) const;
  // In the player's notation (SettingInfo) above; in the given one here. Scientific reads
  // 1.23e15, engineering 123.46e12 (powers of a thousand); the suffixes past the units table
  // switch to scientific.
  void ACNum(std::string& out, double num, bool enableZero, bool getFloat, int unitCount,
             NumberNotation notation) const;
  // Suffix for u divisions by 1000: Part of units record u - 1, "" when the table is short.
  std::string_view GetUnit(int Units) const;
  // "45s", "2m5s", "1h0m5s", ...
  std::string TimeToString(int seconds) const;
  // "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or an HTML colour name, as RGBA 0..1. On failure
  // logs "Hex <text> To Color Failed!" and answers transparent black.
  engine::Vec4 HexToColor(std::string_view hex) const;
  static double Lerp(double a, double b, float t);
};

}  // namespace curio
