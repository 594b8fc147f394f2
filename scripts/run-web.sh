#!/usr/bin/env bash
# Builds the app for the browser (scripts/build-web.sh) and serves build/web/ on 127.0.0.1, then
# prints the address to open. Options:
#   --port N   the port (8000 unless told)
#   --lan      serve on every interface, for a phone on the same network (prints its address)
#   --https    serve over https with a self-signed certificate made once in build/web-cert/
#              (a phone's browser needs https or localhost for motion, vibration and the torch)
#   --no-build serve what build/web/ holds now
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port=8000 bind=127.0.0.1 scheme=http build=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="$2"; shift 2 ;;
    --lan) bind=0.0.0.0; shift ;;
    --https) scheme=https; shift ;;
    --no-build) build=0; shift ;;
    *) echo "run-web: unknown option $1 (see the top of $0)" >&2; exit 2 ;;
  esac
done
[ "$build" = 1 ] && "$root/scripts/build-web.sh"
[ -f "$root/build/web/index.html" ] || { echo "run-web: build/web/ holds no bundle" >&2; exit 1; }

cert="$root/build/web-cert"
if [ "$scheme" = https ] && [ ! -f "$cert/key.pem" ]; then
  mkdir -p "$cert"
  openssl req -x509 -newkey rsa:2048 -nodes -days 365 -subj "/CN=gunsim" -keyout "$cert/key.pem" \
    -out "$cert/cert.pem" 2>/dev/null
fi

host=127.0.0.1
if [ "$bind" = 0.0.0.0 ]; then
  host="$(hostname -I 2>/dev/null | awk '{print $1}')"
  host="${host:-127.0.0.1}"
fi
echo "=== web: open $scheme://$host:$port/ (Ctrl-C stops the server)"
exec python3 - "$root/build/web" "$bind" "$port" "$scheme" "$cert" <<'EOF'
import functools, http.server, ssl, sys
root, bind, port, scheme, cert = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5]

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".json": "application/json"}

    def end_headers(self):
        # The service worker keeps the files; the server always answers with the newest build.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

server = http.server.ThreadingHTTPServer((bind, port), functools.partial(Handler, directory=root))
if scheme == "https":
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(f"{cert}/cert.pem", f"{cert}/key.pem")
    server.socket = context.wrap_socket(server.socket, server_side=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
EOF
