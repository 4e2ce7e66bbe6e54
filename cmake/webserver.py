# ./dev web --serve: serves build/web/ on 127.0.0.1 at the port given, or if
# another program has it at the next free one of the ten after it, and says
# where in one line.  A file with a .br or .gz copy beside it is sent as
# that copy to a browser that takes it, as a static host set up for the
# site sends it.  Run from the tree's top, where build/web/ is.
#
#   python3 cmake/webserver.py PORT

import functools, http.server, os, sys

class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split('?')[0].endswith('/'):
            path = os.path.join(path, 'index.html')
        accepted = self.headers.get('Accept-Encoding', '').split(',')
        taken = [c.split(';')[0].strip() for c in accepted]
        for coding, ext in (('br', '.br'), ('gzip', '.gz')):
            if coding in taken and os.path.isfile(path) and os.path.isfile(path + ext):
                f = open(path + ext, 'rb')
                self.send_response(200)
                self.send_header('Content-Type', self.guess_type(path))
                self.send_header('Content-Encoding', coding)
                self.send_header('Content-Length', str(os.fstat(f.fileno()).st_size))
                self.send_header('Vary', 'Accept-Encoding')
                self.end_headers()
                return f
        return super().send_head()

first = int(sys.argv[1])
handler = functools.partial(Handler, directory='build/web')
for port in range(first, first + 11):
    try:
        server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
        break
    except OSError as e:
        error = e.strerror
else:
    sys.exit(f'./dev web: cannot serve at 127.0.0.1, ports {first} to {port}: {error}')
at = f'build/web/ at http://127.0.0.1:{port}/ (Ctrl-C ends)'
print(f'port {first} is busy; serving {at}' if port != first else f'Serving {at}', flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
