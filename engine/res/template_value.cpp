// The flat value tree: read from a packed body in one pass, or built from a JSON value.
#include "engine/res/template_value.h"

#include <array>
#include <cstring>
#include <limits>
#include <utility>

#include <fmt/format.h>

namespace engine {
namespace {

using json = nlohmann::json;

// Deeper than any template; keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 200;

// Value tags of the packed body (packed_template.h describes the format).
enum Tag : std::uint8_t {
  // The order gives the tag bytes of the format, 0 for kNull up to 10 for kNegativeDecimal, so a
  // new tag can only go at the end.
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

// Entry n is 10^n. The table stops at 22 because that is the last power of ten a double holds
// exactly.
constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A cursor over the packed bytes with a sticky error. Once a read fails the cursor sits at the
// end, so later reads yield zeros or empty views and callers may check failed() after several
// reads instead of after each.
class Reader {
 public:
  Reader(const char* begin, const char* end) : p_(begin), end_(end) {}

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  bool at_end() const { return p_ == end_; }
  std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
  const char* at() const { return p_; }

  void fail(std::string text) {
    // The first reason is kept: the failures that follow are only its consequences.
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

  // Seven bits per byte, lowest group first, with the high bit set on all but the last byte. 0xAC
  // 0x02 gives 0x2C + (2 << 7) = 44 + 256 = 300. A tenth byte that still has its high bit set is
  // an error.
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
    // Callers size arrays from this number, so the check also keeps a few damaged bytes from
    // asking for a huge allocation.
    if (n > left()) {
      fail("a count runs past the end");
      return 0;
    }
    return static_cast<std::size_t>(n);
  }

  // The view points into the bytes being read; nothing is copied.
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

void set_error(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

// ---- packed body to the flat tree -------------------------------------------------------------

class TreeDecoder {
 public:
  // The reader keeps pointers into the tree's bytes, and so do the texts it yields, so bytes_ must
  // be filled before this and left alone afterwards.
  TreeDecoder(TemplateTree& tree, std::size_t offset)
      : tree_(tree), in_(tree.bytes_.data() + offset, tree.bytes_.data() + tree.bytes_.size()) {}

  // Reads the string table first, since keys and strings in the value refer to it by index, then
  // the single root value, which pulls in everything below it by recursion.
  bool run(std::string* error) {
    const std::size_t n = in_.count();
    tree_.texts_.reserve(n);
    for (std::size_t i = 0; i < n && !in_.failed(); ++i) tree_.texts_.push_back(in_.bytes(in_.count()));
    // Every value takes at least one byte: a bound that spares the growth of the array.
    tree_.nodes_.reserve(in_.left() / 2 + 1);
    // Slot 0 is the root; TemplateTree::root() relies on that.
    tree_.nodes_.emplace_back();
    value(0, 0);
    // A body that decodes but leaves bytes over is treated as damaged too.
    if (!in_.failed() && !in_.at_end()) in_.fail("bytes follow the value");
    if (in_.failed()) {
      set_error(error, "damaged packed template: " + in_.error());
      return false;
    }
    return true;
  }

 private:
  using Node = TemplateTree::Node;
  using Kind = TemplateTree::Kind;

  // Checked once here, so that TemplateValue can index texts_ later without a check.
  std::uint32_t text_index() {
    const std::uint64_t i = in_.varint();
    if (i >= tree_.texts_.size()) {
      in_.fail("a text index is out of range");
      return 0;
    }
    return static_cast<std::uint32_t>(i);
  }

  // Reserves n side-by-side slots for a container's items; false when the array would overflow
  // the 32-bit indexes.
  bool slots(std::size_t n, std::uint32_t& first) {
    const std::size_t at = tree_.nodes_.size();
    if (at + n > std::numeric_limits<std::uint32_t>::max()) {
      in_.fail("too many values");
      return false;
    }
    first = static_cast<std::uint32_t>(at);
    // Growing the array may move it, so no reference to a node may be held across this call or
    // across value(); both work by index.
    tree_.nodes_.resize(at + n);
    return true;
  }

  // Fills slot `at` (its key, set by the caller, stays).
  void value(std::uint32_t at, int depth) {
    // The root is at depth 0, so a value may lie 200 levels below it and no deeper.
    if (depth > kMaxDepth) {
      in_.fail("values nest too deep");
      return;
    }
    const std::uint8_t tag = in_.byte();
    // A failed read returns 0, which would otherwise pass for kNull.
    if (in_.failed()) return;
    Node v;
    switch (tag) {
      case kNull:
        break;
      case kFalse:
      case kTrue:
        v.kind = Kind::Bool;
        v.b = tag == kTrue;
        break;
      case kUnsigned:
        v.kind = Kind::Unsigned;
        v.u = in_.varint();
        break;
      case kNegative: {
        const std::uint64_t n = in_.varint();
        // The limit makes n = INT64_MAX the last one accepted, and it stands for INT64_MIN.
        if (n > static_cast<std::uint64_t>(INT64_MAX)) {
          in_.fail("a negative number is out of range");
          return;
        }
        v.kind = Kind::Integer;
        // Negated before subtracting: n + 1 would overflow for the largest n. 0 gives -1, 4 gives
        // -5.
        v.i = -static_cast<std::int64_t>(n) - 1;
        break;
      }
      case kDouble: {
        const std::string_view b = in_.bytes(8);
        // A short read has already set the error; leaving here avoids copying from an empty view.
        if (b.size() != 8) return;
        v.kind = Kind::Double;
        std::memcpy(&v.d, b.data(), 8);  // the web and every desktop we build for are little-endian
        break;
      }
      case kDecimal:
      case kNegativeDecimal: {
        const std::uint64_t digits = in_.varint();
        const std::uint8_t e = in_.byte();  // two's complement: 0xFF is -1
        const int exponent = e < 128 ? int{e} : int{e} - 256;
        // The exponent bound also keeps the index into kPowersOfTen within 0..22.
        if (digits >= (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22) {
          in_.fail("a decimal is out of range");
          return;
        }
        // Both operands are exact doubles, so the one rounding matches the text's.
        const auto d = static_cast<double>(digits);
        // Negative exponents divide, because 0.01 is not exact as a double while 100 is: digits
        // 125 with exponent -2 is 125 / 100 = 1.25.
        const double x = exponent < 0 ? d / kPowersOfTen[static_cast<std::size_t>(-exponent)]
                                      : d * kPowersOfTen[static_cast<std::size_t>(exponent)];
        v.kind = Kind::Double;
        // The sign has its own tag, since varint digits carry none; it also lets zero digits give
        // -0.0.
        v.d = tag == kNegativeDecimal ? -x : x;
        break;
      }
      case kString:
        v.kind = Kind::String;
        v.text = text_index();
        break;
      case kArray:
      case kObject: {
        // All n slots are taken before any item is decoded, so that items stay side by side even
        // when they are containers. For [1, [2, 3]] the root is slot 0, its items are slots 1 and
        // 2, and the inner items are slots 3 and 4.
        const std::size_t n = in_.count();
        std::uint32_t first = 0;
        if (in_.failed() || !slots(n, first)) return;
        v.kind = tag == kArray ? Kind::Array : Kind::Object;
        v.items.first = first;
        v.items.count = static_cast<std::uint32_t>(n);
        v.key = tree_.nodes_[at].key;
        // Stored before the items are read; they fill their own slots and do not touch this one
        // again.
        tree_.nodes_[at] = v;
        for (std::size_t i = 0; i < n && !in_.failed(); ++i) {
          const auto slot = static_cast<std::uint32_t>(first + i);
          // The key goes in first, since value() carries over whatever key the slot has. A key
          // written twice takes two slots, and find_index settles which one counts.
          if (tag == kObject) tree_.nodes_[slot].key = text_index();
          value(slot, depth + 1);
        }
        return;
      }
      default:
        in_.fail(fmt::format("unknown value tag {}", tag));
        return;
    }
    // Leaves the slot a null when its payload could not be read; run() then reports the failure.
    if (in_.failed()) return;
    // v starts with key 0, so the member key set by the caller has to be copied over before the
    // slot is overwritten.
    v.key = tree_.nodes_[at].key;
    tree_.nodes_[at] = v;
  }

  TemplateTree& tree_;
  Reader in_;
};

// ---- JSON value to the flat tree --------------------------------------------------------------

class JsonTreeBuilder {
 public:
  explicit JsonTreeBuilder(TemplateTree& tree) : tree_(tree) {}

  // False for a value nested deeper than any template.
  bool run(const nlohmann::json& root) {
    // Two passes: measure() adds up the text bytes and counts the texts, then value() fills the
    // tree. Too deep a value is found in the first pass, before the tree is touched.
    std::size_t bytes = 0, texts = 0;
    if (!measure(root, 0, bytes, texts)) return false;
    // Reserved whole, so the views into the bytes stay put as the texts go in.
    tree_.bytes_.reserve(bytes);
    tree_.texts_.reserve(texts);
    tree_.nodes_.emplace_back();
    value(root, 0);
    return true;
  }

 private:
  using Node = TemplateTree::Node;
  using Kind = TemplateTree::Kind;

  // Must count exactly what text() will append, every string and every key, repeats included.
  // Counting too little would let the bytes grow and leave earlier views dangling.
  static bool measure(const nlohmann::json& j, int depth, std::size_t& bytes, std::size_t& texts) {
    if (depth > kMaxDepth) return false;
    if (j.is_string()) {
      bytes += j.get_ref<const std::string&>().size();
      ++texts;
    } else if (j.is_array()) {
      for (const nlohmann::json& item : j)
        if (!measure(item, depth + 1, bytes, texts)) return false;
    } else if (j.is_object()) {
      for (const auto& [key, item] : j.items()) {
        bytes += key.size();
        ++texts;
        if (!measure(item, depth + 1, bytes, texts)) return false;
      }
    }
    return true;
  }

  // Appends one text and returns its index. Its address is taken before the append, which is right
  // only because run() reserved the full size. Equal texts are not merged.
  std::uint32_t text(std::string_view t) {
    const char* at = tree_.bytes_.data() + tree_.bytes_.size();
    tree_.bytes_.append(t);
    tree_.texts_.emplace_back(at, t.size());
    return static_cast<std::uint32_t>(tree_.texts_.size() - 1);
  }

  // Recurses without a depth check, as measure() has already bounded the nesting. Slots are laid
  // out as in TreeDecoder::value.
  void value(const nlohmann::json& j, std::uint32_t at) {
    Node v;
    v.key = tree_.nodes_[at].key;
    switch (j.type()) {
      case nlohmann::json::value_t::boolean:
        v.kind = Kind::Bool;
        v.b = j.get<bool>();
        break;
      case nlohmann::json::value_t::number_unsigned:
        v.kind = Kind::Unsigned;
        v.u = j.get<std::uint64_t>();
        break;
      case nlohmann::json::value_t::number_integer: {
        const auto n = j.get<std::int64_t>();
        // Whole numbers that are not negative become Unsigned whichever type the JSON holds, so
        // Kind::Integer means a negative number here as it does in the packed form.
        if (n >= 0) {
          v.kind = Kind::Unsigned;
          v.u = static_cast<std::uint64_t>(n);
        } else {
          v.kind = Kind::Integer;
          v.i = n;
        }
        break;
      }
      case nlohmann::json::value_t::number_float:
        v.kind = Kind::Double;
        v.d = j.get<double>();
        break;
      case nlohmann::json::value_t::string:
        v.kind = Kind::String;
        v.text = text(j.get_ref<const std::string&>());
        break;
      case nlohmann::json::value_t::array:
      case nlohmann::json::value_t::object: {
        const std::size_t n = j.size();
        const auto first = static_cast<std::uint32_t>(tree_.nodes_.size());
        // May move the array, so v is a local copy written back by index.
        tree_.nodes_.resize(first + n);
        v.kind = j.is_array() ? Kind::Array : Kind::Object;
        v.items.first = first;
        v.items.count = static_cast<std::uint32_t>(n);
        tree_.nodes_[at] = v;
        std::uint32_t slot = first;
        if (j.is_array()) {
          for (const nlohmann::json& item : j) value(item, slot++);
        } else {
          for (const auto& [key, item] : j.items()) {
            // Set before the call, which reads the key back from the slot and keeps it.
            tree_.nodes_[slot].key = text(key);
            value(item, slot++);
          }
        }
        return;
      }
      default:  // null, discarded, binary
        break;
    }
    tree_.nodes_[at] = v;
  }

  TemplateTree& tree_;
};

std::shared_ptr<const TemplateTree> TemplateTree::from_packed_body(std::string bytes, std::size_t offset,
                                                                   std::string* error) {
  std::shared_ptr<TemplateTree> t(new TemplateTree);
  // Moved in before decoding, so the texts view the tree's own storage rather than the argument's.
  t->bytes_ = std::move(bytes);
  // Past the end, the reader would start beyond its own limit and its count of bytes left would
  // wrap. An offset equal to the size gets through and fails in the decoder, with the same
  // message.
  if (offset > t->bytes_.size()) {
    set_error(error, "damaged packed template: it ends early");
    return nullptr;
  }
  if (!TreeDecoder(*t, offset).run(error)) return nullptr;
  return t;
}

std::shared_ptr<const TemplateTree> TemplateTree::from_json(const nlohmann::json& value) {
  std::shared_ptr<TemplateTree> t(new TemplateTree);
  if (!JsonTreeBuilder(*t).run(value)) {
    // Deeper than any template: a null in its place, which no reader takes for a template.
    t.reset(new TemplateTree);
    t->nodes_.emplace_back();
  }
  return t;
}

// ---- values -----------------------------------------------------------------------------------

using Kind = TemplateTree::Kind;

// An absent value is not null: only a null actually written answers true. The other type tests are
// false for an absent value as well.
bool TemplateValue::is_null() const { return tree_ && tree_->node(index_).kind == Kind::Null; }
bool TemplateValue::is_boolean() const { return tree_ && tree_->node(index_).kind == Kind::Bool; }
bool TemplateValue::is_number() const {
  if (!tree_) return false;
  const Kind k = tree_->node(index_).kind;
  return k == Kind::Unsigned || k == Kind::Integer || k == Kind::Double;
}
bool TemplateValue::is_number_integer() const {
  if (!tree_) return false;
  const Kind k = tree_->node(index_).kind;
  return k == Kind::Unsigned || k == Kind::Integer;
}
bool TemplateValue::is_number_unsigned() const { return tree_ && tree_->node(index_).kind == Kind::Unsigned; }
bool TemplateValue::is_string() const { return tree_ && tree_->node(index_).kind == Kind::String; }
bool TemplateValue::is_array() const { return tree_ && tree_->node(index_).kind == Kind::Array; }
bool TemplateValue::is_object() const { return tree_ && tree_->node(index_).kind == Kind::Object; }

bool TemplateValue::get_bool() const { return is_boolean() && tree_->node(index_).b; }

// Takes any number kind, so a field written as 2 reads the same as 2.0. Integers beyond 2^53 may
// be rounded.
double TemplateValue::get_double() const {
  if (!tree_) return 0.0;
  const auto& n = tree_->node(index_);
  switch (n.kind) {
    case Kind::Unsigned:
      return static_cast<double>(n.u);
    case Kind::Integer:
      return static_cast<double>(n.i);
    case Kind::Double:
      return n.d;
    default:
      return 0.0;
  }
}

// A Double gives 0 even when its value is whole: 3.0 is not converted.
std::int64_t TemplateValue::get_int64() const {
  if (!tree_) return 0;
  const auto& n = tree_->node(index_);
  if (n.kind == Kind::Integer) return n.i;
  if (n.kind == Kind::Unsigned && n.u <= static_cast<std::uint64_t>(INT64_MAX))
    return static_cast<std::int64_t>(n.u);
  return 0;
}

std::uint64_t TemplateValue::get_uint64() const { return is_number_unsigned() ? tree_->node(index_).u : 0; }

std::string_view TemplateValue::get_string() const {
  return is_string() ? tree_->texts_[tree_->node(index_).text] : std::string_view{};
}

std::size_t TemplateValue::size() const {
  // A string has no items, so its length is not given here.
  return is_array() || is_object() ? tree_->node(index_).items.count : 0;
}

TemplateValue TemplateValue::at(std::size_t i) const {
  if (i >= size()) return {};
  // Items are contiguous, so item i is just an offset: with first 5, item 2 is node 7.
  return TemplateValue(tree_, tree_->node(index_).items.first + static_cast<std::uint32_t>(i));
}

std::string_view TemplateValue::key_at(std::size_t i) const {
  // Array items are turned away because their key field is left at 0, which would name an
  // unrelated text.
  if (!is_object() || i >= size()) return {};
  return tree_->texts_[tree_->node(tree_->node(index_).items.first + static_cast<std::uint32_t>(i)).key];
}

std::size_t TemplateValue::find_index(std::string_view key) const {
  if (!is_object()) return npos;
  const auto& n = tree_->node(index_);
  // Runs backwards so the last of two equal keys wins. With three members i takes 2, 1, 0; the
  // test comes before the decrement, so the unsigned index ends cleanly and an empty object is
  // never entered. The scan is linear, so a caller reading many members of a large object pays for
  // each lookup.
  for (std::uint32_t i = n.items.count; i-- > 0;) {
    if (tree_->texts_[tree_->node(n.items.first + i).key] == key) return i;
  }
  return npos;
}

TemplateValue TemplateValue::find(std::string_view key) const {
  const std::size_t i = find_index(key);
  return i == npos ? TemplateValue() : at(i);
}

// Copies the value and everything below it, so the result does not depend on the tree's lifetime.
// An absent value comes out as null.
nlohmann::json TemplateValue::to_json() const {
  if (!tree_) return nullptr;
  const auto& n = tree_->node(index_);
  switch (n.kind) {
    case Kind::Null:
      return nullptr;
    case Kind::Bool:
      return n.b;
    case Kind::Unsigned:
      return n.u;
    case Kind::Integer:
      return n.i;
    case Kind::Double:
      return n.d;
    case Kind::String:
      return std::string(get_string());
    case Kind::Array: {
      json a = json::array();
      for (std::size_t i = 0; i < size(); ++i) a.push_back(at(i).to_json());
      return a;
    }
    case Kind::Object: {
      json o = json::object();
      // Assigning in member order lets a repeated key overwrite the earlier one, in agreement with
      // find().
      for (std::size_t i = 0; i < size(); ++i) o[std::string(key_at(i))] = at(i).to_json();
      return o;
    }
  }
  return nullptr;
}

}  // namespace engine
