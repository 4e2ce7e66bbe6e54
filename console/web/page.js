// The page around the program: an 80-column terminal (xterm.js) that shows
// what the program writes and hands it the keys typed, and the start of a
// new session once one has ended.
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
  const largestfont = 18;

  const screen = document.getElementById('screen');
  const again = document.getElementById('again');
  const edition = document.getElementById('edition');

  const term = new Terminal({
    cols: columns,
    rows: rows,
    convertEol: true,  // LF as CR LF, as a terminal's driver sends it on
    screenReaderMode: true,
    cursorBlink: true,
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

  // Keys typed and not yet taken by the program, and the program's wait
  // for the next one.
  let keys = [];
  let waiter = null;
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
    if (waiter === null || keys.length === 0) return;
    const resolve = waiter;
    waiter = null;
    resolve(keys.shift());
  }

  term.onData((data) => {
    if (session.state === 'ended') return start();
    if (session.state !== 'running') return;
    keys.push(...splitkeys(data));
    givekey();
  });

  const hooks = {
    pageopened(word, count) {
      edition.textContent = word + ' edition, ' + count.toLocaleString('en-US') +
          ' records; listing: ' + screen.dataset.origin;
    },
    pageoutput(bytes) {
      pending++;
      session.lastoutput = performance.now();
      term.write(bytes, () => {
        pending--;
        session.lastdrawn = performance.now();
      });
    },
    pagedropkeys() { keys = []; },
    pagekey() {
      return new Promise((resolve) => {
        waiter = resolve;
        givekey();
      });
    },
    pageended() {
      session.state = 'ended';
      again.hidden = false;
    },
  };

  // A new session: a clean screen and a fresh instance of the program.
  function start() {
    again.hidden = true;
    keys = [];
    waiter = null;
    term.reset();
    session.state = 'running';
    createTickerLookup(Object.assign({}, hooks));
    term.focus();
  }

  // 80 columns across the width there is, at most at the largest size: a
  // first guess from the font's advance, then smaller while the cells,
  // which the terminal rounds to whole device pixels, come out too wide.
  function fit() {
    const style = getComputedStyle(screen.parentElement);
    const width = screen.parentElement.clientWidth -
        parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    let size = Math.min(largestfont, Math.floor(width / (columns * advance) * 10) / 10);
    term.options.fontSize = size;
    const drawn = () => screen.querySelector('.xterm-screen').getBoundingClientRect().width;
    while (drawn() > width && size > 4) term.options.fontSize = size = size - 0.1;
  }

  again.addEventListener('click', start);
  // A tap on the terminal focuses it, which on a phone brings up its keyboard.
  screen.addEventListener('click', () => term.focus());
  window.addEventListener('resize', fit);

  // The terminal measures its cells in the font, so the font comes first.
  document.fonts.load(largestfont + 'px "DejaVu Sans Mono"').finally(() => {
    term.open(screen);
    fit();
    start();
  });
})();
