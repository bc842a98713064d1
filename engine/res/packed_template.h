// The binary form of a template ("<path>.tpk"), made at build time from its JSON by
// scripts/pack_templates.py: the same value tree without text to lex or numbers to convert, so
// a large template (the world) reads several times faster. The JSON stays the source; the
// header names it by size and hash, so a packed copy older than its JSON is never used.
//
// Layout (little-endian): "CTPK", u32 version 1, u64 FNV-1a 64 of the JSON's bytes, u32 their
// count; a string table (varint count, then per string a varint byte length and UTF-8 bytes);
// then one value: a tag byte and its payload:
//   0 null, 1 false, 2 true, 3 unsigned (varint), 4 negative integer -(1 + varint),
//   5 double (8 bytes), 6 string (varint index into the table), 7 array (varint count, values),
//   8 object (varint count, then per member a varint key index and a value),
//   9 / 10 decimal literal, positive / negative: varint digits below 2^53 and a signed exponent
//   byte in -22..22; read as digits * 10^exponent, which rounds exactly as the text would.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/res/template_value.h"

namespace engine::packed_template {

inline constexpr std::string_view kExtension = ".tpk";

struct Source {
  std::uint64_t hash = 0;
  std::uint32_t size = 0;
};

// FNV-1a 64 of the bytes, as the packer computes it.
std::uint64_t source_hash(std::string_view bytes);

// Whether a packed copy whose header names `packed` was made from these JSON bytes.
bool made_from(const Source& packed, std::string_view json_bytes);

// The JSON source the packed bytes name; nothing when the header is not a packed template's.
std::optional<Source> source_of(std::string_view packed);

// The value tree, holding the bytes; nullptr (and why, in *error) for a truncated, malformed or
// foreign file. Never throws.
std::shared_ptr<const TemplateTree> decode(std::string packed, std::string* error = nullptr);

}  // namespace engine::packed_template
