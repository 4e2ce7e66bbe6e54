// The page around the program: an 80-column terminal (xterm.js) that shows
// what the program writes and hands it the keys typed, and the start of a
// new session once one has ended.  Around it: the keys a phone lacks, what
// a screen reader says, a query given in the address (?q=), the terminal's
// size from the room the screen gives it, a finger's drag through its
// earlier rows, and the service worker that keeps the page for a visit with
// no network and brings a rebuilt page to a returning visitor.
//
// window.term is the terminal, window.session what scripts (the tests, the
// benchmark) see of the program: its state ('loading', 'running', 'ended')
// and settled(), true when it waits for a key with none queued and all its
// output is on the screen; and for the benchmark, the times
// (performance.now()) of its last output and of that output's drawing.
'use strict';

(function () {
  const columns = 80;
  const rows = 25;
  // A DejaVu Sans Mono character is 1233/2048 of the font size wide.
  const advance = 1233 / 2048;
  // and its line, as the terminal draws it, 2384/2048 of it tall.
  const lineheight = 2384 / 2048;
  // The terminal's text sizes at the browser's usual text size (16 px):
  // never smaller than the least that reads well on a phone, where the
  // screen then scrolls sideways, and no larger than a desktop needs.
  const smallestfont = 12;
  const largestfont = 18;

  const screen = document.getElementById('screen');
  const scroller = document.getElementById('scroller');
  const again = document.getElementById('again');
  const edition = document.getElementById('edition');
  const spoken = document.getElementById('spoken');
  const keyrow = document.getElementById('keys');
  const newer = document.getElementById('newer');
  const stillness = matchMedia('(prefers-reduced-motion: reduce)');

  const term = new Terminal({
    cols: columns,
    rows: rows,
    convertEol: true,  // LF as CR LF, as a terminal's driver sends it on
    cursorBlink: !stillness.matches,
    fontFamily: '"DejaVu Sans Mono", monospace',
    fontSize: largestfont,
    lineHeight: 1,
    scrollback: 1000,
    theme: {
      background: '#000000',
      foreground: '#aaaaaa',
      cursor: '#aaaaaa',
      selectionBackground: '#5555ff',
    },
  });
  window.term = term;
  stillness.addEventListener('change', () => { term.options.cursorBlink = !stillness.matches; });

  // Keys typed and not yet taken by the program, and the program's wait
  // for the next one: for a key of a listing, or for one of a line at the
  // prompt.  A key of the key row's is kept as {row: code}: Esc and Next
  // row are keys of a listing, which a phone user cannot see typed at the
  // prompt, so there they are dropped.
  let keys = [];
  let waiter = null;
  let readingline = true;
  let touched = false;  // the visitor has typed something since the page came
  let pending = 0;  // output written to the terminal and not yet drawn
  const session = {state: 'loading', settled: () =>
    session.state === 'ended' ? pending === 0 :
    session.state === 'running' && waiter !== null && keys.length === 0 && pending === 0};
  window.session = session;

  // What the terminal sends for a key, as the program's keys: a character's
  // code point, or 0 for an escape sequence (ESC [ or ESC O, parameters and
  // a final byte), which is one key.  ESC followed by anything else is Esc,
  // and what follows it the next key, as on a terminal.
  function splitkeys(data) {
    const out = [];
    for (let i = 0; i < data.length;) {
      const c = data.codePointAt(i);
      const next = data[i + 1];
      if (c === 27 && (next === '[' || next === 'O')) {
        let j = i + 2;
        if (next === '[' && data[j] === '[') j++;
        while (j < data.length && data.charCodeAt(j) >= 0x20 && data.charCodeAt(j) < 0x40) j++;
        if (j < data.length && data.charCodeAt(j) >= 0x40 && data.charCodeAt(j) <= 0x7e) j++;
        out.push(0);
        i = j;
        continue;
      }
      out.push(c);
      i += c > 0xffff ? 2 : 1;
    }
    return out;
  }

  function givekey() {
    while (waiter !== null && keys.length > 0) {
      let k = keys.shift();
      if (typeof k === 'object') {
        if (readingline && k.row !== 13) continue;
        k = k.row;
      }
      const resolve = waiter;
      waiter = null;
      resolve(k);
    }
  }

  term.onData((data) => {
    touched = true;
    if (session.state === 'ended') return start();
    if (session.state !== 'running') return;
    keys.push(...splitkeys(data));
    givekey();
  });

  // Tab and Shift+Tab are the page's: they take the keyboard out of the
  // terminal to the page's controls and back, as everywhere else on a page.
  term.attachCustomKeyEventHandler((e) => e.key !== 'Tab');

  // What a screen reader hears: the program's lines as words, said when the
  // program waits for a key, into a polite live region of the page's own
  // (the terminal's screen itself is hidden from it).  The frames' box
  // characters are left out and a row's columns said as "NAME, TICKER";
  // the table's head is not said, and a table with no row is "no match".
  // The prompt is said once, when it is written, and what is typed after it
  // is left to the screen reader's own echo of the keys.
  const box = /[\u2500-\u259f]+/;
  const decoder = new TextDecoder();
  let line = '';       // the line being written
  let linesaid = false;  // the start of it has been said (a prompt)
  let heard = [];      // lines written and not yet said
  let table = 'none';  // where in a table the output is: 'none', 'head', 'rows'
  let tablerows = 0;

  function listen(bytes) {
    const text = decoder.decode(bytes, {stream: true});
    const lines = text.split('\n');
    line += lines[0];
    for (let i = 1; i < lines.length; i++) {
      if (!linesaid) heard.push(line);
      line = lines[i];
      linesaid = false;
    }
  }

  function words(text) {
    if (text.includes('\u2566')) {  // the table's top, ╦
      table = 'head';
      tablerows = 0;
      return '';
    }
    if (text.includes('\u256c')) {  // the rule under the head, ╬
      table = 'rows';
      return '';
    }
    if (text.includes('\u2569')) {  // the table's foot, ╩
      table = 'none';
      return tablerows === 0 ? 'no match' : 'end of list';
    }
    if (table === 'head') return '';
    const cells = text.split(box).map((c) => c.trim().replace(/\s+/g, ' ')).filter((c) => c);
    if (table === 'rows' && cells.length > 0) tablerows++;
    return cells.join(', ');
  }

  function say(text) {
    const p = document.createElement('p');
    p.textContent = text;
    spoken.append(p);
    while (spoken.childElementCount > 100) spoken.firstElementChild.remove();
  }

  function speak() {
    if (line !== '' && !linesaid) {
      heard.push(line);
      linesaid = true;
    }
    for (const text of heard) {
      const said = words(text);
      if (said !== '') say(said);
    }
    heard = [];
  }

  // The room the key row takes under the terminal, where a coarse pointer
  // shows it: it sticks to the foot of the screen (page.css).
  function keysheight() {
    return keyrow.offsetHeight;
  }

  // The cursor's line in sight, within the terminal's sideways scroll and
  // above the key row and a phone's keyboard, which covers the lower part
  // of the screen.
  function showcursor() {
    cue();
    if (document.activeElement !== term.textarea) return;
    const buffer = term.buffer.active;
    const row = screen.querySelector('.xterm-rows')?.children[buffer.cursorY];
    if (!row) return;
    const view = window.visualViewport;
    const top = view ? view.offsetTop : 0;
    const bottom = top + (view ? view.height : window.innerHeight) - keysheight();
    const rect = row.getBoundingClientRect();
    if (rect.bottom > bottom) window.scrollBy(0, Math.ceil(rect.bottom - bottom));
    else if (rect.top < top) window.scrollBy(0, Math.floor(rect.top - top));
    const cell = rect.width / columns;
    const x = buffer.cursorX * cell;
    if (x + 2 * cell > scroller.scrollLeft + scroller.clientWidth) {
      scroller.scrollLeft = x + 2 * cell - scroller.clientWidth;
    } else if (x < scroller.scrollLeft) {
      scroller.scrollLeft = Math.max(0, x - 8 * cell);
    }
  }

  // Where the screen scrolls sideways, a shade at the edge that has more.
  function cue() {
    const more = scroller.scrollWidth - scroller.clientWidth;
    scroller.classList.toggle('more-left', scroller.scrollLeft > 0.5);
    scroller.classList.toggle('more-right', scroller.scrollLeft < more - 0.5);
  }

  const hooks = {
    pageopened(word, count) {
      edition.textContent = word + ' edition, ' + count.toLocaleString('en-US') +
          ' records; listing: ' + screen.dataset.origin;
    },
    pageoutput(bytes) {
      pending++;
      session.lastoutput = performance.now();
      listen(bytes);
      term.write(bytes, () => {
        pending--;
        session.lastdrawn = performance.now();
        if (pending === 0) showcursor();
      });
    },
    pagedropkeys() { keys = []; },
    pagekey(line) {
      readingline = line !== 0;
      speak();
      return new Promise((resolve) => {
        waiter = resolve;
        givekey();
      });
    },
    pageended() {
      speak();
      session.state = 'ended';
      again.hidden = false;
      say(again.textContent);
    },
    // Ctrl-C at the prompt: the program ends there and then, as a
    // terminal's interrupt ends it, and this instance never goes on.
    pageinterrupted() {
      hooks.pageended();
      return new Promise(() => {});
    },
  };

  // The query of a shared link, ?q=zenith: typed at the first prompt and
  // entered, as if by hand.  Control characters are left out, so that a
  // link types one line and nothing else.
  let query = new URLSearchParams(location.search).get('q');
  query = query === null ? '' : query.replace(/[\u0000-\u001f\u007f-\u009f]/g, '');

  // A new session: a clean screen and a fresh instance of the program.
  // The keyboard goes to the terminal unless it is on another of the page's
  // controls (a tap of the key row leaves it where it is).
  function start() {
    const focus = document.activeElement;
    again.hidden = true;
    keys = [];
    waiter = null;
    readingline = true;
    line = '';
    linesaid = false;
    heard = [];
    table = 'none';
    term.reset();
    session.state = 'running';
    if (query !== '') keys.push(...splitkeys(query), 13);
    query = '';
    createTickerLookup(Object.assign({}, hooks));
    if (!focus || focus === document.body || focus === again || focus === term.textarea) {
      term.focus();
    }
  }

  // 80 columns across the width there is and 25 rows in the height the
  // screen shows (less the key row under them, and the page's margins),
  // between the smallest and the largest size, both in proportion to the
  // browser's text size: a first guess from the font's advance and line
  // height, then smaller while the cells, which the terminal rounds to whole
  // device pixels, come out too wide or too tall.  Below the smallest size
  // the terminal scrolls sideways (and the page up and down) instead.
  const em = document.createElement('div');
  em.style.cssText = 'position:absolute;visibility:hidden;width:1rem;height:0';
  em.setAttribute('aria-hidden', 'true');
  document.body.append(em);

  function fit() {
    if (!term.element) return;  // not open yet
    const scale = em.getBoundingClientRect().width / 16;
    const smallest = smallestfont * scale;
    const room = getComputedStyle(scroller.parentElement);
    const width = scroller.parentElement.clientWidth - parseFloat(room.paddingLeft) -
        parseFloat(room.paddingRight);
    // The visual viewport's height as if unzoomed: a pinch that zooms in
    // makes the text larger, not the terminal's font smaller.
    const view = window.visualViewport;
    const height = (view ? view.height * view.scale : window.innerHeight) - keysheight() -
        parseFloat(room.paddingTop) - parseFloat(room.paddingBottom);
    let size = Math.floor(Math.min(width / (columns * advance),
                                   height / (rows * lineheight)) * 10) / 10;
    size = Math.max(smallest, Math.min(largestfont * scale, size));
    if (size !== term.options.fontSize) term.options.fontSize = size;
    const drawn = () => screen.querySelector('.xterm-screen').getBoundingClientRect();
    while ((drawn().width > width || drawn().height > height) && size > smallest) {
      term.options.fontSize = size = Math.max(smallest, size - 0.1);
    }
    showcursor();
  }

  // The keys under the terminal: a tap or a click types the key and leaves
  // the focus (and a phone's keyboard, up or down) where it was.
  const keycodes = {Escape: 27, Space: 32, Enter: 13};
  for (const button of keyrow.querySelectorAll('button')) {
    button.addEventListener('pointerdown', (e) => e.preventDefault());
    button.addEventListener('mousedown', (e) => e.preventDefault());
    button.addEventListener('click', () => {
      touched = true;
      if (session.state === 'ended') return start();
      if (session.state !== 'running') return;
      term.scrollToBottom();
      keys.push({row: keycodes[button.dataset.key]});
      givekey();
    });
  }

  // A finger dragged up or down the terminal scrolls its earlier rows, as a
  // mouse wheel does; past either end of them it scrolls the page.  A
  // sideways drag is the browser's own (page.css leaves the terminal only
  // that and a pinch).
  let touchy = null;
  screen.addEventListener('touchstart', (e) => {
    touchy = e.touches.length === 1 ? {y: e.touches[0].clientY, rest: 0} : null;
  }, {passive: true});
  screen.addEventListener('touchmove', (e) => {
    if (touchy === null || e.touches.length !== 1) return;
    const y = e.touches[0].clientY;
    const rowheight = screen.querySelector('.xterm-screen').getBoundingClientRect().height / rows;
    const buffer = term.buffer.active;
    let moved = touchy.rest + y - touchy.y;
    touchy.y = y;
    const lines = Math.trunc(moved / rowheight);
    const can = lines > 0 ? Math.min(lines, buffer.viewportY) :
        Math.max(lines, buffer.viewportY - buffer.baseY);
    if (can !== 0) term.scrollLines(-can);
    moved -= can * rowheight;
    if (can !== lines) {
      window.scrollBy(0, -moved);
      moved = 0;
    }
    touchy.rest = moved;
  }, {passive: true});
  screen.addEventListener('touchend', () => { touchy = null; });
  scroller.addEventListener('scroll', cue, {passive: true});

  again.addEventListener('click', start);
  // A tap on the terminal focuses it, which on a phone brings up its keyboard.
  screen.addEventListener('click', () => term.focus());
  new ResizeObserver(fit).observe(em);
  window.addEventListener('resize', fit);
  window.visualViewport?.addEventListener('resize', fit);

  // Kept for a visit with no network, where there can be a service worker:
  // this page's, and once it has one, the site's, which keeps the site's
  // page and tells of an edition not yet opened that it needs the network.
  // A page with no site around it (listing-edition's folder, which has no
  // link up to one) has its own worker only.
  // Its script is fetched past the browser's cache, so that a page built
  // anew is found at the next visit whatever a host's cache headers say.
  // Once the new one has taken over, an untouched page loads itself again,
  // and one in use says that a new version is ready, a button away.
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    const workers = navigator.serviceWorker;
    // The page's own worker, not the site's, which may have taken the first
    // visit; a change from the one to its next build is an update.
    const own = new URL('sw.js', location.href).href;
    let kept = workers.controller?.scriptURL === own;
    workers.addEventListener('controllerchange', () => {
      if (workers.controller?.scriptURL !== own) return;
      if (!kept) {  // the first one, taking the page it was installed from
        kept = true;
      } else if (!touched) {
        location.reload();
      } else if (newer.hidden) {
        newer.hidden = false;
        say(newer.textContent);
      }
    });
    window.addEventListener('load', () => {
      const options = {updateViaCache: 'none'};
      workers.register('sw.js', options).then((r) => r.update()).catch(() => {});
      if (document.querySelector('a[href="../"]')) {
        workers.ready.then(() => workers.register('../sw.js', options)).catch(() => {});
      }
    });
  }
  newer.addEventListener('click', () => location.reload());

  // The terminal measures its cells in the font, so the font comes first.
  document.fonts.load(largestfont + 'px "DejaVu Sans Mono"').finally(() => {
    term.open(screen);
    term.textarea.setAttribute('aria-label', document.title + ': the program\'s keys');
    term.textarea.setAttribute('aria-describedby', 'help');
    fit();
    start();
  });
})();
