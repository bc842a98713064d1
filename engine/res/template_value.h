// A template's values as one flat, read-only array: every container's items sit side by side,
// texts are views into the bytes the tree owns. Read straight from a packed template (no map
// or string per value), so the world's ~150,000 values cost one allocation and a pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class TemplateTree;

// One value of a tree, or none (a member that is absent): a handle, cheap to copy, valid as
// long as its tree.
class TemplateValue {
 public:
  TemplateValue() = default;

  explicit operator bool() const { return tree_ != nullptr; }
  bool is_null() const;
  bool is_boolean() const;
  bool is_number() const;
  bool is_number_integer() const;   // a whole number written without a point
  bool is_number_unsigned() const;  // ... and not negative
  bool is_string() const;
  bool is_array() const;
  bool is_object() const;

  bool get_bool() const;                // false unless a boolean
  double get_double() const;            // 0 unless a number
  std::int64_t get_int64() const;       // an integer, else 0 (an unsigned above INT64_MAX: 0)
  std::uint64_t get_uint64() const;     // an unsigned, else 0
  std::string_view get_string() const;  // empty unless a text

  // Items of an array or members of an object (0 for anything else).
  std::size_t size() const;
  // Item i of an array, or the value of member i of an object; none when out of range.
  TemplateValue at(std::size_t i) const;
  // The key of member i of an object (empty otherwise).
  std::string_view key_at(std::size_t i) const;
  // The member with this key (the last one when written twice); none when absent or not an object.
  TemplateValue find(std::string_view key) const;
  // Its index among the members, or npos.
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  std::size_t find_index(std::string_view key) const;

  // The same value as a JSON tree, for readers of their own formats.
  nlohmann::json to_json() const;
  // JSON text of the value, for messages.
  std::string dump() const { return to_json().dump(); }

 private:
  friend class TemplateTree;
  TemplateValue(const TemplateTree* tree, std::uint32_t index) : tree_(tree), index_(index) {}

  const TemplateTree* tree_ = nullptr;
  std::uint32_t index_ = 0;
};

class TemplateTree {
 public:
  enum class Kind : std::uint8_t { Null, Bool, Unsigned, Integer, Double, String, Array, Object };

  // The tree of a packed template's body (after its header: see packed_template.h); nullptr
  // (and why, in *error) for truncated, malformed or over-deep bytes. Never reads past the end.
  static std::shared_ptr<const TemplateTree> from_packed_body(std::string bytes, std::size_t offset,
                                                              std::string* error = nullptr);
  // The tree of a JSON value (discarded: a null root).
  static std::shared_ptr<const TemplateTree> from_json(const nlohmann::json& value);

  TemplateValue root() const { return TemplateValue(this, 0); }
  std::size_t value_count() const { return nodes_.size(); }

 private:
  friend class TemplateValue;
  friend class TreeDecoder;
  friend class JsonTreeBuilder;

  struct Items {
    std::uint32_t first;  // index of the first item
    std::uint32_t count;
  };
  struct Node {
    std::uint32_t key = 0;  // member key (a text index) when the node is an object's member
    Kind kind = Kind::Null;
    union {
      bool b;
      std::uint64_t u;
      std::int64_t i;
      double d;
      std::uint32_t text;  // text index
      Items items;
    };
    Node() : u(0) {}
  };

  const Node& node(std::uint32_t i) const { return nodes_[i]; }

  std::string bytes_;  // the texts' storage
  std::vector<std::string_view> texts_;
  std::vector<Node> nodes_;  // the root first
};

}  // namespace engine
