/*
 * Turns a bad payload read into one log line, with the stored kind given as a short word: "message
 * payload element 1 is int, read as float".
 */
#include "game/frame/payload.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace curio {

const char* Arg::KindName(Kind k) {
  switch (k) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "bool";
    case Kind::Int:
      return "int";
    case Kind::Long:
      return "long";
    case Kind::Float:
      return "float";
    case Kind::Double:
      return "double";
    case Kind::Vec3:
      return "vector";
    case Kind::String:
      return "string";
    case Kind::Enum:
      return "enum";
    case Kind::Object:
      return "object";
  }
  return "?";
}

void detail::ReportBadPayloadRead(const char* stored, const char* wanted, int index) {
  // The index is -1 when Arg::Get was called without one.
  engine::Log::error(fmt::format("message payload element {} is {}, read as {}", index, stored, wanted));
}

}  // namespace curio
