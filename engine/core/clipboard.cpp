/*
 * Holds the clipboard in use and implements the one kept in memory, which answers before the call
 * returns. Replacing the clipboard destroys the old one along with its text and labels.
 */
#include "engine/core/clipboard.h"

namespace engine {
namespace {

std::unique_ptr<Clipboard>& slot() {
  static std::unique_ptr<Clipboard> c = std::make_unique<MemoryClipboard>();
  return c;
}

}  // namespace

Clipboard& Clipboard::current() { return *slot(); }

void Clipboard::set_current(std::unique_ptr<Clipboard> clipboard) {
  slot() = clipboard ? std::move(clipboard) : std::make_unique<MemoryClipboard>();
}

void MemoryClipboard::write(const std::string& text, WriteDone done) {
  // A refused write leaves the earlier text as it was.
  if (!refused_) text_ = text;
  if (done) done(refused_ ? ClipboardWrite::Failed : ClipboardWrite::Copied);
}

void MemoryClipboard::read(ReadDone done) {
  if (!done) return;
  // Empty text is reported as nothing to read, the same as a refusal.
  if (refused_ || text_.empty()) {
    done(std::nullopt);
    return;
  }
  done(text_);
}

}  // namespace engine
