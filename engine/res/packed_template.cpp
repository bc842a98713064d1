// Reading packed templates into the same value tree the JSON text gives.
#include "engine/res/packed_template.h"

#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine::packed_template {
namespace {

using json = nlohmann::json;

constexpr char kMagic[4] = {'C', 'T', 'P', 'K'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 4 + 4 + 8 + 4;
// Deeper than any template; keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 200;

enum Tag : std::uint8_t {
  kNull,
  kFalse,
  kTrue,
  kUnsigned,
  kNegative,
  kDouble,
  kString,
  kArray,
  kObject,
  kDecimal,
  kNegativeDecimal
};

constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

template <class T>
T read_le(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);  // the web and every desktop we build for are little-endian
  return v;
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  bool at_end() const { return p_ == end_; }
  std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
  void skip(std::size_t n) { p_ += n; }

  void fail(std::string text) {
    if (error_.empty()) error_ = std::move(text);
    p_ = end_;
  }

  std::uint8_t byte() {
    if (p_ == end_) {
      fail("it ends early");
      return 0;
    }
    return static_cast<std::uint8_t>(*p_++);
  }

  std::uint64_t varint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (p_ == end_) {
        fail("it ends early");
        return 0;
      }
      const auto b = static_cast<std::uint8_t>(*p_++);
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    fail("a number is too long");
    return 0;
  }

  // A count of items that each take at least one byte: more than the bytes left is a lie.
  std::size_t count() {
    const std::uint64_t n = varint();
    if (n > left()) {
      fail("a count runs past the end");
      return 0;
    }
    return static_cast<std::size_t>(n);
  }

  std::string_view bytes(std::size_t n) {
    if (n > left()) {
      fail("a text runs past the end");
      return {};
    }
    std::string_view s(p_, n);
    p_ += n;
    return s;
  }

 private:
  const char* p_;
  const char* end_;
  std::string error_;
};

class Decoder {
 public:
  explicit Decoder(std::string_view body) : in_(body) {}

  json run() {
    const std::size_t n = in_.count();
    strings_.reserve(n);
    for (std::size_t i = 0; i < n && !in_.failed(); ++i) strings_.emplace_back(in_.bytes(in_.count()));
    json root = value(0);
    if (!in_.failed() && !in_.at_end()) in_.fail("bytes follow the value");
    return root;
  }

  Reader& in() { return in_; }

 private:
  const std::string& string() {
    static const std::string none;
    const std::uint64_t i = in_.varint();
    if (i >= strings_.size()) {
      in_.fail("a text index is out of range");
      return none;
    }
    return strings_[static_cast<std::size_t>(i)];
  }

  json value(int depth) {
    if (depth > kMaxDepth) {
      in_.fail("values nest too deep");
      return nullptr;
    }
    const std::uint8_t tag = in_.byte();
    if (in_.failed()) return nullptr;
    switch (tag) {
      case kNull:
        return nullptr;
      case kFalse:
        return false;
      case kTrue:
        return true;
      case kUnsigned:
        return in_.varint();
      case kNegative: {
        const std::uint64_t v = in_.varint();
        if (v > static_cast<std::uint64_t>(INT64_MAX)) {
          in_.fail("a negative number is out of range");
          return nullptr;
        }
        return -static_cast<std::int64_t>(v) - 1;
      }
      case kDouble: {
        if (in_.left() < 8) {
          in_.fail("it ends early");
          return nullptr;
        }
        const std::string_view b = in_.bytes(8);
        return read_le<double>(b.data());
      }
      case kDecimal:
      case kNegativeDecimal: {
        const std::uint64_t digits = in_.varint();
        const std::uint8_t e = in_.byte();  // two's complement: 0xFF is -1
        const int exponent = e < 128 ? int{e} : int{e} - 256;
        if (digits >= (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22) {
          in_.fail("a decimal is out of range");
          return nullptr;
        }
        // Both operands are exact doubles, so the one rounding matches the text's.
        const auto d = static_cast<double>(digits);
        const double v = exponent < 0 ? d / kPowersOfTen[static_cast<std::size_t>(-exponent)]
                                      : d * kPowersOfTen[static_cast<std::size_t>(exponent)];
        return tag == kNegativeDecimal ? -v : v;
      }
      case kString:
        return string();
      case kArray: {
        const std::size_t n = in_.count();
        json a(json::value_t::array);
        auto& items = a.get_ref<json::array_t&>();
        items.reserve(n);
        for (std::size_t i = 0; i < n && !in_.failed(); ++i) items.push_back(value(depth + 1));
        return a;
      }
      case kObject: {
        const std::size_t n = in_.count();
        json o(json::value_t::object);
        auto& members = o.get_ref<json::object_t&>();
        for (std::size_t i = 0; i < n && !in_.failed(); ++i) {
          const std::string& key = string();
          members.insert_or_assign(key, value(depth + 1));
        }
        return o;
      }
      default:
        in_.fail(fmt::format("unknown value tag {}", tag));
        return nullptr;
    }
  }

  Reader in_;
  std::vector<std::string> strings_;
};

void set_error(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::uint64_t source_hash(std::string_view bytes) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (const char c : bytes) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 0x100000001B3ull;
  }
  return h;
}

bool made_from(const Source& packed, std::string_view json_bytes) {
  return packed.size == json_bytes.size() && packed.hash == source_hash(json_bytes);
}

std::optional<Source> source_of(std::string_view packed) {
  if (packed.size() < kHeaderSize || std::memcmp(packed.data(), kMagic, 4) != 0 ||
      read_le<std::uint32_t>(packed.data() + 4) != kVersion)
    return std::nullopt;
  return Source{read_le<std::uint64_t>(packed.data() + 8), read_le<std::uint32_t>(packed.data() + 16)};
}

json decode(std::string_view packed, std::string* error) {
  if (packed.size() < kHeaderSize || std::memcmp(packed.data(), kMagic, 4) != 0) {
    set_error(error, "not a packed template");
    return json(json::value_t::discarded);
  }
  if (const auto version = read_le<std::uint32_t>(packed.data() + 4); version != kVersion) {
    set_error(error, fmt::format("packed template version {} (this build reads {})", version, kVersion));
    return json(json::value_t::discarded);
  }
  Decoder d(packed.substr(kHeaderSize));
  json root = d.run();
  if (d.in().failed()) {
    set_error(error, "damaged packed template: " + d.in().error());
    return json(json::value_t::discarded);
  }
  return root;
}

}  // namespace engine::packed_template
