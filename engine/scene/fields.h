// Typed access to a component's template fields. An absent field leaves the value as it is;
// a malformed one logs an error naming the template, the object and the field, and is skipped.
// Fields nobody read are reported as unknown (a warning) once the component has loaded.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/res/template_value.h"

namespace engine {

class Fields {
 public:
  // value: the component's object in the template; context: "template 'X', object 'A/B'".
  Fields(TemplateValue value, std::string_view template_name, std::string_view object_path,
         std::string_view component_type);
  // The same over a JSON object (a component made in code or a test).
  Fields(const nlohmann::json& json, std::string_view template_name, std::string_view object_path,
         std::string_view component_type);

  bool has(std::string_view key) const;
  // Each returns true when the field was present and well formed (and then sets out).
  bool read(std::string_view key, bool& out) const;
  bool read(std::string_view key, int& out) const;
  bool read(std::string_view key, float& out) const;
  bool read(std::string_view key, std::string& out) const;
  bool read(std::string_view key, Vec2& out) const;
  bool read(std::string_view key, Vec3& out) const;
  bool read(std::string_view key, Vec4& out) const;
  bool read(std::string_view key, std::vector<Vec2>& out) const;
  bool read_colour(std::string_view key, Color& out) const;
  // A layer mask: a list of layer names, or a number.
  bool read_layer_mask(std::string_view key, std::uint32_t& out) const;
  // The value for formats of its own (none when absent); marks the field as read.
  TemplateValue value(std::string_view key) const { return get(key); }
  // The same as JSON (nullptr when absent), for readers written against JSON; marks it read.
  const nlohmann::json* raw(std::string_view key) const;

  // Logs "<context>: field '<key>' is malformed (<expected> expected)".
  void malformed(std::string_view key, std::string_view expected) const;
  // Logs any other problem of this component's data as an error with the context.
  void error(std::string_view text) const;
  const std::string& template_name() const { return template_name_; }
  const std::string& object_path() const { return object_path_; }

  // Warns about every field not read (except "type").
  void report_unread() const;

 private:
  TemplateValue get(std::string_view key) const;
  bool was_read(std::size_t member) const;

  std::shared_ptr<const TemplateTree> owned_;  // when made from JSON
  TemplateValue value_;
  std::string template_name_;
  std::string object_path_;
  std::string component_type_;
  // Members read: a bit each for the first 64, then a list.
  mutable std::uint64_t read_mask_ = 0;
  mutable std::vector<std::size_t> read_more_;
  mutable std::deque<nlohmann::json> raw_;
};

}  // namespace engine
