// The site's edition maker: the visitor's listing file, read in the page,
// through the import compiled to WebAssembly (import/listing_edition_web.cc)
// to the edition's page, one .html file that works alone, each platform's
// program, and the review of every row, each offered as a download: the
// stubs the build makes (stubs.js) filled as listing-edition fills them.
// Nothing is sent anywhere: the file is read with the File API and the
// downloads are blob: URLs of the page's own.  Once opened, the maker is
// kept for a visit with no network by a service worker of its own (sw.js),
// as an edition's page is.
//
// window.maker is what the tests and the benchmark see: its state
// ('loading', 'ready', 'making', 'made', 'failed') and, once made, the
// summary as listing-import prints it; and the times (performance.now())
// it was ready, and the file was chosen and the downloads offered.
'use strict';

(function () {
  const form = document.getElementById('make');
  const listing = document.getElementById('listing');
  const status = document.getElementById('status');
  const error = document.getElementById('error');
  const summary = document.getElementById('summary');
  const downloads = document.getElementById('downloads');
  const context = document.getElementById('context');
  const contextrows = document.getElementById('contextrows');
  const maker = {state: 'loading'};
  window.maker = maker;

  let urls = [];
  let module = null;
  // The stubs by their names in the stubs' folder, in webstub's order.
  const stubnames = ['web.stub', 'posix', 'windows.exe', 'dos.com', 'dos.exe'];

  function put(bytes) {
    const at = module._webbuffer(bytes.length);
    module.HEAPU8.set(bytes, at);
    return at;
  }

  function text(s) {
    const bytes = new TextEncoder().encode(s);
    const at = module._webbuffer(bytes.length);
    module.HEAPU8.set(bytes, at);
    module.HEAPU8[at + bytes.length] = 0;
    return at;
  }

  function result(k) {
    const at = module._webresult(k);
    return module.HEAPU8.slice(at, at + module._webresultsize(k));
  }

  const loaded = createListingEdition({}).then((m) => {
    module = m;
    // One byte a character, as bytes_inline.mjs wrote them; kept by the
    // module for every edition made.
    stubnames.forEach((name, k) => {
      const s = window.tickerlookupstubs[name];
      if (s === undefined) return;
      const bytes = new Uint8Array(s.length);
      for (let i = 0; i < s.length; i++) bytes[i] = s.charCodeAt(i);
      const at = put(bytes);
      module._webstub(k, at, bytes.length);
      module._webfree(at);
    });
    maker.ready = performance.now();
    maker.state = 'ready';
  });

  function offer(name, bytes, type, what) {
    const url = URL.createObjectURL(new Blob([bytes], {type}));
    urls.push(url);
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    a.textContent = name;
    const li = document.createElement('li');
    li.append(a, ', ' + what + ' (' + Math.ceil(bytes.length / 1024).toLocaleString('en-US') +
              ' KB)');
    downloads.append(li);
  }

  async function make() {
    const file = listing.files[0];
    if (!file) {
      status.textContent = 'Choose your listing file.';
      return;
    }
    const chosen = performance.now();
    maker.state = 'making';
    status.textContent = 'Making the edition from ' + file.name + '…';
    for (const url of urls) URL.revokeObjectURL(url);
    urls = [];
    downloads.replaceChildren();
    for (const e of [error, summary, downloads, context]) e.hidden = true;
    const bytes = new Uint8Array(await file.arrayBuffer());
    await loaded;
    const word = form.word.value.trim();
    const options = [
      'file=' + file.name, 'word=' + word, 'format=' + form.format.value,
      'allsecurities=' + (form.allsecurities.checked ? '1' : '0'),
      'symbolcolumn=' + form.symbolcolumn.value, 'namecolumn=' + form.namecolumn.value,
    ];
    if (form.exchange.value !== '') options.push('exchange=' + form.exchange.value);
    const at = put(bytes);
    const optionsat = text(options.map((o) => o.replace(/\n/g, ' ')).join('\n'));
    module._webmake(at, bytes.length, optionsat);
    module._webfree(at);
    module._webfree(optionsat);
    const decoder = new TextDecoder();
    const exit = decoder.decode(result(0));
    if (exit !== '0') {
      // As listing-import says it, with its exit status.
      error.textContent = 'listing-import: ' + decoder.decode(result(1)) + ' (exit status ' +
                          exit + ')';
      error.hidden = false;
      status.textContent = 'No edition was made.';
      maker.state = 'failed';
      return;
    }
    const program = word.toLowerCase();
    maker.summary = decoder.decode(result(1));
    summary.textContent = maker.summary.trimEnd();
    summary.hidden = false;
    offer(program + '.html', result(3), 'text/html', 'the ' + word.toUpperCase() +
          ' edition\'s page, one file that works alone');
    // Each program the stubs make, where the edition is within its limits
    // (the summary says which is left out, and why).
    const binary = 'application/octet-stream';
    if (module._webresultsize(5) > 0) {
      offer(program, result(5), binary, 'the POSIX program (chmod +x ' + program + ' to run it)');
    }
    if (module._webresultsize(6) > 0) offer(program + '.exe', result(6), binary, 'the Windows program');
    if (module._webresultsize(7) > 0) {
      offer(decoder.decode(result(8)), result(7), binary, 'the DOS program');
    }
    offer(program + '-review.tsv', result(2), 'text/tab-separated-values',
          'what became of each row');
    downloads.hidden = false;
    const rows = decoder.decode(result(4));
    contextrows.textContent = rows;
    context.hidden = rows === '';
    status.textContent = 'The ' + word.toUpperCase() + ' edition is made: download it below.';
    maker.chosen = chosen;
    maker.offered = performance.now();
    maker.state = 'made';
  }

  listing.addEventListener('change', make);
  form.addEventListener('submit', (e) => {
    e.preventDefault();
    make();
  });

  // Its worker's script fetched past the browser's cache, so that a build
  // made anew is found at the next visit; this visit goes on with the
  // scripts it has, as a reload would lose the visitor's file.  Then the
  // site's, as an edition's page registers it, for the site page.
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    const workers = navigator.serviceWorker;
    window.addEventListener('load', () => {
      const options = {updateViaCache: 'none'};
      workers.register('sw.js', options).then((r) => r.update()).catch(() => {});
      workers.ready.then(() => workers.register('../sw.js', options)).catch(() => {});
    });
  }
})();
