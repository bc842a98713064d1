// Short number texts, duration texts, colour texts and the count-up lerp.
#include "game/economy/tool_mgr.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/ui/text_table.h"
#include "game/data/ref_units.h"
#include "game/data/setting_info.h"
#include "game/economy/number_format.h"

namespace curio {

namespace {

// Two decimals at most, trailing zeros and a bare point trimmed; the first character stays.
std::size_t TrimDecimals(char* buf, std::size_t n) {
  for (std::size_t i = n - 1; i >= 1; --i) {
    const char c = buf[i];
    if (c == '0') {
      n = i;
      continue;
    }
    if (c < '0' || c > '9') n = i;
    break;
  }
  return n;
}

// 1.23e15: a mantissa from 1 to 9.99 and the power of ten.
void AppendScientific(std::string& out, double num) {
  int e = static_cast<int>(std::floor(std::log10(num)));
  double m = num / std::pow(10.0, e);
  if (m >= 10.0) {
    m /= 10.0;
    ++e;
  } else if (m < 1.0) {
    m *= 10.0;
    --e;
  }
  char buf[400];
  std::size_t n = TrimDecimals(buf, FormatFixed(m, 2, buf));
  if (n == 2 && buf[0] == '1' && buf[1] == '0') {  // 9.996 rounds up to the next power
    n = 1;
    ++e;
  }
  out.append(buf, n);
  out.append(fmt::format("e{}", e));
}

}  // namespace

void ToolMgr::ACNum(std::string& out, double num, bool enableZero, bool getFloat, int unitCount) const {
  ACNum(out, num, enableZero, getFloat, unitCount, SettingInfo::Instance().Notation());
}

void ToolMgr::ACNum(std::string& out, double num, bool enableZero, bool getFloat, int unitCount,
                    NumberNotation notation) const {
  out.clear();
  if (num == 0.0 && !enableZero) {
    const std::string* free = engine::TextTable::find("common.free");
    out.append(free ? *free : std::string("Free"));
    return;
  }
  const double limit = std::pow(10.0, unitCount);
  char buf[400];
  if (!(num >= limit) || !std::isfinite(num)) {  // negatives, 0, NaN and infinity in full
    out.append(buf, FormatFixed(num, getFloat ? 1 : 0, buf));
    return;
  }
  if (notation == NumberNotation::Scientific) {
    AppendScientific(out, num);
    return;
  }
  const double whole_num = num;
  int u = 0;
  // A limit below 1 would never be reached by dividing; treat it as 1 so the loop ends.
  const double stop = limit >= 1.0 ? limit : 1.0;
  while (num >= stop) {
    num /= 1000.0;
    ++u;
  }
  int decimals = 0;
  if (num < 100.0) {
    decimals = 2;
  } else {
    const double whole = std::trunc(num);
    const int d = static_cast<int>(std::trunc((num - whole) * 10.0));
    decimals = d > 0 ? 1 : 0;
  }
  std::size_t n = FormatFixed(num, decimals, buf);
  // Trailing zeros go, then the point if reached; the first character always stays.
  if (decimals > 0) n = TrimDecimals(buf, n);
  if (notation == NumberNotation::Engineering) {
    // Unlike the suffixes (whose 999999 reads 1000K), a rounding up to 1000 moves on a step.
    if (n == 4 && std::string_view(buf, 4) == "1000") {
      n = 1;
      ++u;
    }
    out.append(buf, n);
    out.append(fmt::format("e{}", 3 * u));
    return;
  }
  const std::string_view unit = GetUnit(u);
  if (unit.empty() && u >= 1) {
    // Past the last suffix of the units table the digits alone would read as a small number.
    AppendScientific(out, whole_num);
    return;
  }
  out.append(buf, n);
  out.append(unit);
}

std::string ToolMgr::ACNum(double num, bool enableZero, bool getFloat, int unitCount) const {
  std::string out;
  ACNum(out, num, enableZero, getFloat, unitCount);
  return out;
}

std::string_view ToolMgr::GetUnit(int Units) const {
  if (Units >= 1 && static_cast<std::size_t>(Units) < RefUnits::cacheMap.size()) {
    if (const RefUnits* ref = RefUnits::GetRef(Units - 1)) return ref->Part;
  }
  return {};
}

std::string ToolMgr::TimeToString(int seconds) const {
  const int h = seconds / 3600;
  const int m = (seconds / 60) % 60;
  const int s = seconds % 60;
  if (seconds < 3600) {
    if (m < 1) return fmt::format("{0}s", s);
    if (s > 0) return fmt::format("{0}m{1}s", m, s);
    return fmt::format("{0}m", m);
  }
  if (s > 0) return fmt::format("{0}h{1}m{2}s", h, m, s);
  if (m > 0) return fmt::format("{0}h{1}m", h, m);
  return fmt::format("{0}h", h);
}

namespace {

struct NamedColour {
  const char* name;
  std::uint32_t rgba;
};

// The colour names an HTML colour text may use.
constexpr std::array<NamedColour, 22> kNamed = {{
    {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},    {"blue", 0x0000FFFF},   {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF},  {"yellow", 0xFFFF00FF}, {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},   {"silver", 0xC0C0C0FF}, {"grey", 0x808080FF},
    {"black", 0x000000FF},     {"orange", 0xFFA500FF},  {"brown", 0xA52A2AFF},  {"maroon", 0x800000FF},
    {"green", 0x008000FF},     {"olive", 0x808000FF},   {"navy", 0x000080FF},   {"teal", 0x008080FF},
    {"aqua", 0x00FFFFFF},      {"magenta", 0xFF00FFFF},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

engine::Vec4 FromRgba(std::uint32_t v) {
  return {static_cast<float>((v >> 24) & 0xFF) / 255.f, static_cast<float>((v >> 16) & 0xFF) / 255.f,
          static_cast<float>((v >> 8) & 0xFF) / 255.f, static_cast<float>(v & 0xFF) / 255.f};
}

bool ParseHtmlColour(std::string_view text, engine::Vec4& out) {
  if (!text.empty() && text[0] == '#') {
    const std::string_view h = text.substr(1);
    if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return false;
    std::uint32_t v = 0;
    for (char c : h) {
      const int d = HexDigit(c);
      if (d < 0) return false;
      v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    if (h.size() <= 4) {  // one digit per channel: each doubles ("#f80" is "#ff8800")
      std::uint32_t wide = 0;
      for (std::size_t i = 0; i < h.size(); ++i) {
        const std::uint32_t d = (v >> (4 * (h.size() - 1 - i))) & 0xF;
        wide = (wide << 8) | (d * 0x11);
      }
      v = wide;
    }
    if (h.size() == 3 || h.size() == 6) v = (v << 8) | 0xFF;
    out = FromRgba(v);
    return true;
  }
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& n : kNamed) {
    if (lower == n.name) {
      out = FromRgba(n.rgba);
      return true;
    }
  }
  return false;
}

}  // namespace

engine::Vec4 ToolMgr::HexToColor(std::string_view hex) const {
  engine::Vec4 colour(0.f, 0.f, 0.f, 0.f);
  if (!ParseHtmlColour(hex, colour)) {
    engine::Log::error(fmt::format("Hex {} To Color Failed!", hex));
    colour = engine::Vec4(0.f, 0.f, 0.f, 0.f);  // the parser leaves transparent black
  }
  return colour;
}

double ToolMgr::Lerp(double a, double b, float t) {
  if (t <= 0.f) return a;
  if (t >= 1.f) return b;
  return a + (b - a) * static_cast<double>(t);
}

}  // namespace curio
