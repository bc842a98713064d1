// Save codes: entries as kind, key and value bytes, a CRC-32, base64url in lines of 76.
#include "engine/prefs/save_code.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <fmt/format.h>

namespace engine {
namespace {

// Turns typed entries into text and back. Encoding builds one byte string of magic, format number,
// entry count and entries, appends a checksum of those bytes, and writes it all as base64url under
// a header line. Decoding checks length, header, alphabet and checksum before it parses entries,
// and sets ok only at the very end, so callers should test ok before using the entries. Reader's
// ok flag stays false after the first overrun, which lets several reads share one test.
constexpr std::string_view kHeader = "CURIO-SAVE-";
constexpr std::string_view kMagic = "CURIO";
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t kMaxEntries = 1'000'000;
constexpr std::size_t kMaxKey = 4096;

// The table, built on the first call, holds the effect of eight single-bit steps for each byte
// value, so the loop handles a byte per lookup. Empty input gives 0, as the starting and final
// inversions cancel out.
std::uint32_t crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (char ch : bytes) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Writes seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes
// AC 02. Zero still takes one byte.
void put_varint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

struct Reader {
  std::string_view bytes;
  std::size_t at = 0;
  bool ok = true;
  std::uint64_t varint() {
    std::uint64_t v = 0;
    // Reads at most ten bytes, enough for 64 bits. Input that ends early, or a tenth byte that
    // still asks for more, clears ok.
    for (int shift = 0; shift < 64; shift += 7) {
      if (at >= bytes.size()) break;
      const auto b = static_cast<unsigned char>(bytes[at++]);
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    ok = false;
    return 0;
  }
  std::string_view take(std::size_t n) {
    // Comparing with what is left avoids at + n, which could wrap for a huge length. Since at
    // never passes the end, the subtraction cannot wrap.
    if (n > bytes.size() - at) {
      ok = false;
      return {};
    }
    const std::string_view s = bytes.substr(at, n);
    at += n;
    return s;
  }
  std::uint32_t u32() {
    const std::string_view s = take(4);
    if (!ok) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[static_cast<std::size_t>(i)])) << (8 * i);
    return v;
  }
};

// The inverse of kAlphabet, so the two must change together; -1 marks a character outside it.
int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Starts from a fresh result, so entries decoded before a fault are never handed out.
DecodedSave refuse(SaveCodeFault fault, std::string why) {
  DecodedSave d;
  d.fault = fault;
  d.error = std::move(why);
  return d;
}

constexpr const char* kDamaged = "This save code is damaged or incomplete";

}  // namespace

std::string encode_save_code(const SaveEntries& entries) {
  std::string raw(kMagic);
  raw.push_back(static_cast<char>(kSaveCodeVersion));
  put_varint(raw, entries.size());
  for (const auto& [key, value] : entries) {
    switch (value.kind) {
      case PrefsKind::Int:
        raw.push_back('i');
        break;
      case PrefsKind::Float:
        raw.push_back('f');
        break;
      case PrefsKind::Text:
        raw.push_back('s');
        break;
    }
    put_varint(raw, key.size());
    raw += key;
    switch (value.kind) {
      case PrefsKind::Int: {
        const auto v = static_cast<std::int64_t>(value.int_value);
        // Zigzag folds the sign into the lowest bit: 0, -1, 1 and -3 become 0, 1, 2 and 5. Small
        // negative numbers stay short, where a plain 64-bit -1 would take ten bytes.
        put_varint(raw, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
        break;
      }
      case PrefsKind::Float: {
        std::uint32_t bits = 0;
        // The bit pattern is copied, so the float comes back exactly, without decimal rounding.
        std::memcpy(&bits, &value.float_value, sizeof bits);
        put_u32(raw, bits);
        break;
      }
      case PrefsKind::Text:
        put_varint(raw, value.text.size());
        raw += value.text;
        break;
    }
  }
  put_u32(raw, crc32(raw));

  std::string out = fmt::format("{}{}\n", kHeader, kSaveCodeVersion);
  std::size_t line = 0;
  auto emit = [&](char c) {
    out.push_back(c);
    if (++line == 76) {
      out.push_back('\n');
      line = 0;
    }
  };
  std::size_t i = 0;
  for (; i + 3 <= raw.size(); i += 3) {
    const std::uint32_t n = (static_cast<unsigned char>(raw[i]) << 16) |
                            (static_cast<unsigned char>(raw[i + 1]) << 8) |
                            static_cast<unsigned char>(raw[i + 2]);
    // Three bytes make 24 bits, written as four characters from the top. The magic's first bytes
    // "CUR" give 16, 53, 21, 18, that is "Q1VS".
    for (int k = 3; k >= 0; --k) emit(kAlphabet[(n >> (6 * k)) & 63]);
  }
  // One leftover byte gives two characters and two give three. No padding is written; the decoder
  // drops the spare low bits.
  if (const std::size_t rest = raw.size() - i; rest > 0) {
    std::uint32_t n = static_cast<unsigned char>(raw[i]) << 16;
    if (rest == 2) n |= static_cast<unsigned char>(raw[i + 1]) << 8;
    emit(kAlphabet[(n >> 18) & 63]);
    emit(kAlphabet[(n >> 12) & 63]);
    if (rest == 2) emit(kAlphabet[(n >> 6) & 63]);
  }
  // A last line of exactly 76 characters has already been ended by emit.
  if (line != 0) out.push_back('\n');
  return out;
}

DecodedSave decode_save_code(std::string_view text) {
  if (text.size() > kMaxSaveCodeBytes)
    return refuse(SaveCodeFault::TooLong, "This is too long to be a Curio save code");
  std::size_t at = 0;
  while (at < text.size() && blank(text[at])) ++at;
  if (text.substr(at, kHeader.size()) != kHeader)
    return refuse(SaveCodeFault::Foreign, "This is not a Curio save code");
  at += kHeader.size();
  int version = 0;
  std::size_t digits = 0;
  // Six digits at most keep the number from overflowing an int. The body starts with "Q", so the
  // number ends there even if the line break was lost in pasting.
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 6) {
    version = version * 10 + (text[at++] - '0');
    ++digits;
  }
  if (digits == 0) return refuse(SaveCodeFault::Foreign, "This is not a Curio save code");
  // Decided before the body is read, since a newer format may lay it out differently.
  if (version > kSaveCodeVersion) {
    DecodedSave d =
        refuse(SaveCodeFault::Newer,
               fmt::format("This save code comes from a newer version of Curio (format {})", version));
    d.version = version;
    return d;
  }
  if (version != kSaveCodeVersion) return refuse(SaveCodeFault::Foreign, "This is not a Curio save code");

  std::string raw;
  raw.reserve(text.size() * 3 / 4);
  std::uint32_t acc = 0;
  int bits = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (blank(c)) continue;
    const int v = sextet(c);
    if (v < 0) return refuse(SaveCodeFault::Damaged, kDamaged);
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    // Before each character 0, 2, 4 or 6 bits are waiting, so one character completes at most one
    // byte. Bits already used move up and out of the unsigned accumulator.
    if (bits >= 8) {
      bits -= 8;
      raw.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  // The shortest possible body is 5 magic bytes, a format byte, a one-byte count and 4 checksum
  // bytes, 11 in all. The fixed offsets used below rely on this.
  if (raw.size() < kMagic.size() + 1 + 1 + 4) return refuse(SaveCodeFault::Damaged, kDamaged);
  const std::string_view body(raw.data(), raw.size() - 4);
  Reader tail{std::string_view(raw).substr(raw.size() - 4)};
  if (tail.u32() != crc32(body)) return refuse(SaveCodeFault::Damaged, kDamaged);
  if (body.substr(0, kMagic.size()) != kMagic)
    return refuse(SaveCodeFault::Foreign, "This is not a Curio save code");
  // The header line is outside the checksum, so the format number is checked again on the copy the
  // checksum covers.
  if (static_cast<unsigned char>(body[kMagic.size()]) != kSaveCodeVersion)
    return refuse(SaveCodeFault::Damaged, kDamaged);

  Reader r{body, kMagic.size() + 1};
  const std::uint64_t count = r.varint();
  // The count comes from the text, so it is bounded before memory is reserved for it.
  if (!r.ok || count > kMaxEntries) return refuse(SaveCodeFault::Damaged, kDamaged);
  DecodedSave d;
  d.entries.reserve(static_cast<std::size_t>(count));
  for (std::uint64_t n = 0; n < count; ++n) {
    const std::string_view kind = r.take(1);
    const std::uint64_t key_len = r.varint();
    if (!r.ok || key_len == 0 || key_len > kMaxKey) return refuse(SaveCodeFault::Damaged, kDamaged);
    const std::string_view key = r.take(static_cast<std::size_t>(key_len));
    PrefsValue value;
    if (!r.ok) return refuse(SaveCodeFault::Damaged, kDamaged);
    switch (kind[0]) {
      case 'i': {
        const std::uint64_t z = r.varint();
        // Undoes the zigzag: 5 gives 2 ^ -1, which is -3.
        const auto v = static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
        if (v < INT32_MIN || v > INT32_MAX) return refuse(SaveCodeFault::Damaged, kDamaged);
        value.kind = PrefsKind::Int;
        value.int_value = static_cast<int>(v);
        break;
      }
      case 'f': {
        const std::uint32_t b = r.u32();
        value.kind = PrefsKind::Float;
        std::memcpy(&value.float_value, &b, sizeof b);
        if (!std::isfinite(value.float_value)) return refuse(SaveCodeFault::Damaged, kDamaged);
        break;
      }
      case 's': {
        const std::uint64_t len = r.varint();
        // Bounding the length first keeps the cast from cutting off high bits where size_t has 32
        // bits.
        if (!r.ok || len > body.size()) return refuse(SaveCodeFault::Damaged, kDamaged);
        value.kind = PrefsKind::Text;
        value.text = std::string(r.take(static_cast<std::size_t>(len)));
        break;
      }
      default:
        return refuse(SaveCodeFault::Damaged, kDamaged);
    }
    if (!r.ok) return refuse(SaveCodeFault::Damaged, kDamaged);
    // Stored order is kept, and a repeated key stays as separate entries.
    d.entries.emplace_back(std::string(key), std::move(value));
  }
  // Bytes left over mean the count and the entries disagree, so the whole code is refused.
  if (r.at != body.size()) return refuse(SaveCodeFault::Damaged, kDamaged);
  d.ok = true;
  return d;
}

}  // namespace engine
