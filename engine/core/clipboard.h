// The system clipboard, for text the player moves between games (a save code): the window's
// clipboard on the desktop, the browser's asynchronous one on the web (with a box on the page
// to copy from or paste into when the browser refuses), and one in memory headless and in
// tests. Answers may come in a later frame; they never come after the clipboard is replaced.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

enum class ClipboardWrite {
  Copied,  // on the clipboard
  Shown,   // the clipboard was refused: the text is shown for the player to copy by hand
  Failed,
};

// What a box on the page says when the browser refuses the clipboard (the game's own words,
// in the player's language).
struct ClipboardLabels {
  std::string copy_title = "Copy this code";
  std::string paste_title = "Paste your code here";
  std::string ok = "OK";
  std::string cancel = "Cancel";
};

class Clipboard {
 public:
  using WriteDone = std::function<void(ClipboardWrite)>;
  using ReadDone = std::function<void(std::optional<std::string>)>;

  virtual ~Clipboard() = default;
  virtual void write(const std::string& text, WriteDone done) = 0;
  // nullopt when nothing can be read (refused, cancelled, no text there).
  virtual void read(ReadDone done) = 0;
  void set_labels(ClipboardLabels labels) { labels_ = std::move(labels); }
  const ClipboardLabels& labels() const { return labels_; }

  // A memory clipboard until a platform installs its own.
  static Clipboard& current();
  // nullptr: back to a fresh memory clipboard.
  static void set_current(std::unique_ptr<Clipboard> clipboard);

 private:
  ClipboardLabels labels_;
};

class MemoryClipboard final : public Clipboard {
 public:
  void write(const std::string& text, WriteDone done) override;
  void read(ReadDone done) override;

  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }
  // A clipboard the system refuses (a denied permission): writes fail, reads give nothing.
  void set_refused(bool refused) { refused_ = refused; }

 private:
  std::string text_;
  bool refused_ = false;
};

}  // namespace engine
