// Packed templates' header; their body is read by TemplateTree.
#include "engine/res/packed_template.h"

#include <cstring>
#include <utility>

#include <fmt/format.h>

namespace engine::packed_template {
namespace {

// Recognises packed templates by a fixed 20-byte header and matches them to the JSON they came
// from. The magic sits at 0, the version at 4, a 64-bit value at 8 and a 32-bit one at 16; the
// body follows. source_of() reads the last two into a Source, made_from() compares such a Source
// with JSON bytes, and decode() hands the body to TemplateTree.
constexpr char kMagic[4] = {'C', 'T', 'P', 'K'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 4 + 4 + 8 + 4;

// memcpy because p need not be aligned for T. The caller must have checked that enough bytes
// remain.
template <class T>
T read_le(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);  // the web and every desktop we build for are little-endian
  return v;
}

void set_error(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::uint64_t source_hash(std::string_view bytes) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (const char c : bytes) {
    // The cast keeps the hash the same whether char is signed or not.
    h ^= static_cast<std::uint8_t>(c);
    h *= 0x100000001B3ull;
  }
  return h;
}

bool made_from(const Source& packed, std::string_view json_bytes) {
  // Sizes are compared first, so a differing length skips hashing the whole text.
  return packed.size == json_bytes.size() && packed.hash == source_hash(json_bytes);
}

std::optional<Source> source_of(std::string_view packed) {
  // The size test comes first and covers every fixed offset read below.
  if (packed.size() < kHeaderSize || std::memcmp(packed.data(), kMagic, 4) != 0 ||
      read_le<std::uint32_t>(packed.data() + 4) != kVersion)
    return std::nullopt;
  return Source{read_le<std::uint64_t>(packed.data() + 8), read_le<std::uint32_t>(packed.data() + 16)};
}

std::shared_ptr<const TemplateTree> decode(std::string packed, std::string* error) {
  if (packed.size() < kHeaderSize || std::memcmp(packed.data(), kMagic, 4) != 0) {
    set_error(error, "not a packed template");
    return nullptr;
  }
  if (const auto version = read_le<std::uint32_t>(packed.data() + 4); version != kVersion) {
    set_error(error, fmt::format("packed template version {} (this build reads {})", version, kVersion));
    return nullptr;
  }
  // The whole buffer moves on with its header still in front, hence the offset.
  return TemplateTree::from_packed_body(std::move(packed), kHeaderSize, error);
}

}  // namespace engine::packed_template
