// The game's calls into the page, declared extern "C" in src/platform/web/*.cpp and
// src/platform/store/DataDirSync.cpp.
mergeInto(LibraryManager.library, {
  // An anchor's click hands a mailto: address to the mail app without leaving the page; anything
  // else opens in a new tab. 0 when the browser blocked the tab.
  kivrana_open_url: function(url) {
    const address = UTF8ToString(url);
    if (/^mailto:/i.test(address)) {
      const a = document.createElement('a');
      a.href = address;
      a.rel = 'noopener';
      document.body.appendChild(a);
      a.click();
      a.remove();
      return 1;
    }
    // With 'noopener' window.open answers null either way; cutting the link afterwards tells a
    // blocked tab from an opened one.
    const tab = window.open(address, '_blank');
    if (!tab) {
      return 0;
    }
    tab.opener = null;
    return 1;
  },

  // The system's share sheet; without one, or when it fails, the clipboard and a notice.
  kivrana_share: function(titleText, bodyText) {
    const title = UTF8ToString(titleText);
    const text = UTF8ToString(bodyText);
    const notice = Module['kivranaNotice'] || function() {};
    // Without a secure page (a phone on the local network) there is no clipboard API either.
    const copyByHand = function() {
      const area = document.createElement('textarea');
      area.value = text;
      area.setAttribute('readonly', '');
      area.style.position = 'fixed';
      area.style.opacity = '0';
      document.body.appendChild(area);
      area.select();
      let copied = false;
      try {
        copied = document.execCommand('copy');
      } catch (e) {
        copied = false;
      }
      area.remove();
      return copied;
    };
    const copied = function() {
      out('share: copied to the clipboard');
      notice('Copied to the clipboard: ' + text);
    };
    const refused = function() {
      err('share: the browser refused the clipboard');
      notice('Share this: ' + text);
    };
    const copy = function() {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).then(copied, function() { copyByHand() ? copied() : refused(); });
      } else {
        copyByHand() ? copied() : refused();
      }
    };
    const data = {title: title, text: text};
    if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
      navigator.share(data).then(function() { out('share: sent through the share sheet'); }, function(e) {
        if (e && e.name === 'AbortError') {
          out('share: the player closed the share sheet');
        } else {
          copy();
        }
      });
    } else {
      copy();
    }
  },

  // The hidden text box that brings up a phone's keyboard (WebTextBox.h).
  kivrana_text_box_show: function(text, shown) {
    let box = Module['kivranaTextBox'];
    if (!box) {
      box = document.createElement('input');
      box.type = 'text';
      box.id = 'kivrana-text-box';
      box.autocomplete = 'off';
      box.setAttribute('autocapitalize', 'off');
      box.setAttribute('aria-hidden', 'true');
      box.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:16px;font-size:16px;' +
                          'opacity:0;border:0;padding:0;pointer-events:none;';
      box.kivrana = {typed: null, enter: false};
      box.addEventListener('input', function() { box.kivrana.typed = box.value; });
      ['keydown', 'keypress', 'keyup'].forEach(function(type) {
        box.addEventListener(type, function(e) {
          e.stopPropagation();
          if (type === 'keydown' && e.key === 'Enter') {
            box.kivrana.enter = true;
            e.preventDefault();
          }
        });
      });
      document.body.appendChild(box);
      // Inside the tap's own event, so that a phone shows its keyboard.
      Module['canvas'].addEventListener('pointerup', function(e) {
        const r = Module['canvas'].getBoundingClientRect();
        if (Module['_kivrana_text_field_at'](e.clientX - r.left, e.clientY - r.top)) {
          box.focus({preventScroll: true});
        }
      });
      Module['kivranaTextBox'] = box;
    }
    if (text) {
      box.value = UTF8ToString(text);
    }
    if (shown) {
      box.focus({preventScroll: true});
    } else {
      box.blur();
    }
  },

  kivrana_text_box_take__deps: ['malloc'],
  kivrana_text_box_take: function() {
    const box = Module['kivranaTextBox'];
    if (!box || box.kivrana.typed === null) {
      return 0;
    }
    const text = box.kivrana.typed;
    box.kivrana.typed = null;
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
  },

  kivrana_text_box_take_enter: function() {
    const box = Module['kivranaTextBox'];
    if (!box || !box.kivrana.enter) {
      return 0;
    }
    box.kivrana.enter = false;
    return 1;
  },

  // After each save of the store: the page copies the data folder to IndexedDB (pre.js).
  kivrana_persist_data_dir: function() {
    Module['kivranaPersist']();
  },

  kivrana_frame_drawn: function() {
    if (Module['kivranaFrameDrawn']) {
      Module['kivranaFrameDrawn']();
    }
  },
});
