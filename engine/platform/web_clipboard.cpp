// The browser's clipboard: navigator.clipboard answers through promises, so the answers come
// back through the exported curio_clipboard_* functions, in a later frame. When the browser
// refuses (no permission, no secure page, no API), a box over the canvas shows the code to copy
// by hand or takes a pasted one.
#ifdef __EMSCRIPTEN__
#include <map>
#include <string>

#include <emscripten.h>

#include "engine/core/log.h"
#include "engine/platform/platform_clipboard.h"

// The box: a textarea and buttons over the page; answer(text or null) runs once.
EM_JS(void, curio_clipboard_install, (), {
  Module["clipboardBox"] = function(title, text, ok, cancel, answer) {
    // The ids are fixed, so a box still open is removed before a new one is built.
    var old = document.getElementById("curio-clipboard");
    if (old) old.remove();
    var cover = document.createElement("div");
    cover.id = "curio-clipboard";
    cover.style.cssText = "position:fixed;inset:0;background:rgba(0,0,0,0.55);display:flex;" +
                          "align-items:center;justify-content:center;z-index:10;font:16px sans-serif";
    var panel = document.createElement("div");
    panel.style.cssText = "background:#fff8ec;color:#4a3b2c;border-radius:12px;padding:16px;" +
                          "width:min(90vw,520px);box-sizing:border-box";
    var head = document.createElement("div");
    head.textContent = title;
    head.style.cssText = "font-weight:bold;margin-bottom:8px";
    var area = document.createElement("textarea");
    area.id = "curio-clipboard-text";
    // A null text means paste mode, with an empty editable area; otherwise the area is read-only
    // and holds the text to copy.
    area.value = text == null ? "" : text;
    area.readOnly = text != null;
    area.spellcheck = false;
    area.style.cssText = "width:100%;height:min(40vh,220px);box-sizing:border-box;font:12px monospace";
    var row = document.createElement("div");
    row.style.cssText = "display:flex;gap:12px;justify-content:flex-end;margin-top:12px";
    var done = false;
    // Closes the box before answering; the done flag lets only the first click through.
    var finish = function(value) {
      if (done) return;
      done = true;
      cover.remove();
      answer(value);
    };
    // value is a function, called at the click, so the paste button returns what the area holds
    // then, not when the box was built.
    var button = function(label, id, value) {
      var b = document.createElement("button");
      b.textContent = label;
      b.id = id;
      b.style.cssText = "min-width:96px;min-height:48px;font:bold 16px sans-serif;border:0;" +
                        "border-radius:24px;background:#3dba55;color:#fff";
      b.addEventListener(
          "click", function() { finish(value()); });
      row.appendChild(b);
      return b;
    };
    if (text == null) {
      var c = button(
          cancel, "curio-clipboard-cancel", function() { return null; });
      c.style.background = "#e9dcc6";
      c.style.color = "#4a3b2c";
    }
    button(
        ok, "curio-clipboard-ok", function() { return text == null ? area.value : text; });
    panel.appendChild(head);
    panel.appendChild(area);
    panel.appendChild(row);
    cover.appendChild(panel);
    document.body.appendChild(cover);
    area.focus();
    // Selected and focused, so the copy shortcut works at once.
    if (text != null) area.select();
  };
});

// 0 copied, 1 shown in the box.
EM_JS(void, curio_clipboard_write, (int id, const char* text, const char* title, const char* ok), {
  var s = UTF8ToString(text), t = UTF8ToString(title), o = UTF8ToString(ok);
  var shown = function() {
    // The write is answered as soon as the box is up. Closing the box reports nothing more, hence
    // the empty callback, and the cancel label is blank because copy mode has no cancel button.
    Module["clipboardBox"](t, s, o, "", function(){});
    _curio_clipboard_written(id, 1);
  };
  try {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      // A rejected promise lands in shown; a missing API or a thrown exception falls through to
      // the same call below.
      navigator.clipboard.writeText(s).then(
          function() { _curio_clipboard_written(id, 0); }, shown);
      return;
    }
  } catch (e) {
  }
  shown();
});

EM_JS(void, curio_clipboard_read, (int id, const char* title, const char* ok, const char* cancel), {
  var t = UTF8ToString(title), o = UTF8ToString(ok), c = UTF8ToString(cancel);
  var give = function(s) {
    // Cancel gives null and an untouched box gives an empty string; both go back as a null
    // pointer, which read_done turns into nullopt.
    if (s == null || s == undefined || s == "") {
      _curio_clipboard_read_done(id, 0, 0);
      return;
    }
    // One byte more than the text for the terminator stringToUTF8 writes. A lone "é" takes 2
    // bytes: n is 3, and read_done is told 2.
    var n = lengthBytesUTF8(s) + 1;
    var buf = _curio_clipboard_buffer(n);
    if (!buf) return;
    stringToUTF8(s, buf, n);
    _curio_clipboard_read_done(id, buf, n - 1);
  };
  var box = function() { Module["clipboardBox"](t, null, o, c, give); };
  try {
    if (navigator.clipboard && navigator.clipboard.readText) {
      // An empty result opens the box too, so the user can still paste by hand.
      navigator.clipboard.readText().then(
          function(s) { s ? give(s) : box(); }, box);
      return;
    }
  } catch (e) {
  }
  box();
});

namespace engine {
namespace {

class WebClipboard;
// The exported C functions carry no object pointer, so they find the clipboard here; while it is
// null, late answers from the browser are dropped.
WebClipboard* g_clipboard = nullptr;

// Matches each browser answer to its callback by id: write and read park the callback in a map,
// and written and read_done take it out again.
class WebClipboard final : public Clipboard {
 public:
  WebClipboard() {
    curio_clipboard_install();
    g_clipboard = this;
  }
  ~WebClipboard() override {
    // Clears the pointer only if it is still ours; a newer clipboard may have registered itself
    // before this one is destroyed.
    if (g_clipboard == this) g_clipboard = nullptr;
  }

  void write(const std::string& text, WriteDone done) override {
    const int id = ++serial_;
    // Stored before the call into JavaScript, because the box fallback can answer from inside it.
    // The script copies the strings before it returns, so the pointers need not outlive the call.
    writes_[id] = std::move(done);
    curio_clipboard_write(id, text.c_str(), labels().copy_title.c_str(), labels().ok.c_str());
  }

  void read(ReadDone done) override {
    const int id = ++serial_;
    reads_[id] = std::move(done);
    curio_clipboard_read(id, labels().paste_title.c_str(), labels().ok.c_str(), labels().cancel.c_str());
  }

  void written(int id, int how) {
    auto it = writes_.find(id);
    if (it == writes_.end()) return;
    // Moved out and erased before it runs, so the callback may start another write, and a second
    // answer for the same id finds nothing.
    WriteDone done = std::move(it->second);
    writes_.erase(it);
    if (how != 0) Log::info("Web: the browser refused the clipboard; the code is shown to copy by hand");
    if (done) done(how == 0 ? ClipboardWrite::Copied : ClipboardWrite::Shown);
  }

  char* buffer(int size) {
    // Never empty, so data() has room for at least one byte. The pointer holds until the next
    // call; the script fills the buffer and calls read_done without yielding, so overlapping reads
    // cannot mix.
    buffer_.assign(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    return buffer_.data();
  }

  void read_done(int id, const char* text, int size) {
    auto it = reads_.find(id);
    if (it == reads_.end()) return;
    ReadDone done = std::move(it->second);
    reads_.erase(it);
    if (!done) return;
    if (text == nullptr || size <= 0) {
      done(std::nullopt);
      return;
    }
    // Copied out of buffer_ first, so a callback that starts another read cannot disturb its text.
    done(std::string(text, static_cast<std::size_t>(size)));
  }

 private:
  int serial_ = 0;
  std::map<int, WriteDone> writes_;
  std::map<int, ReadDone> reads_;
  std::string buffer_;
};

}  // namespace

std::unique_ptr<Clipboard> make_web_clipboard() { return std::make_unique<WebClipboard>(); }

}  // namespace engine

extern "C" {
// Called only from the script above, so KEEPALIVE is needed to stop the linker from dropping it.
EMSCRIPTEN_KEEPALIVE void curio_clipboard_written(int id, int how) {
  if (engine::g_clipboard) engine::g_clipboard->written(id, how);
}
EMSCRIPTEN_KEEPALIVE char* curio_clipboard_buffer(int size) {
  return engine::g_clipboard ? engine::g_clipboard->buffer(size) : nullptr;
}
EMSCRIPTEN_KEEPALIVE void curio_clipboard_read_done(int id, const char* text, int size) {
  if (engine::g_clipboard) engine::g_clipboard->read_done(id, text, size);
}
}
#endif
