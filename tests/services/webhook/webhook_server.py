"""Loopback HTTP(S) server standing in for a chat-service webhook in the webhook tests.

usage: webhook_server.py OUT_JSON STATUS [CERT KEY | hang]
Prints "PORT <n>" once it listens on 127.0.0.1. Each POST is written to OUT_JSON (path and its
multipart parts: name, file name, type, bytes in base64) and answered with STATUS. With CERT and
KEY it speaks TLS; with "hang" it reads the request and never answers. Quits after 120 s at the
latest.
"""
import base64
import email
import email.policy
import http.server
import json
import ssl
import sys
import threading
import time

out, status = sys.argv[1], int(sys.argv[2])
rest = sys.argv[3:]
hang = rest == ["hang"]


class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        raw = b"Content-Type: " + self.headers["Content-Type"].encode() + b"\r\n\r\n" + body
        message = email.message_from_bytes(raw, policy=email.policy.HTTP)
        parts = []
        for part in message.iter_parts():
            parts.append({
                "name": part.get_param("name", header="content-disposition"),
                "filename": part.get_filename(),
                "type": part.get_content_type() if part.get("Content-Type") else None,
                "bytes": base64.b64encode(part.get_payload(decode=True) or b"").decode(),
            })
        with open(out, "w", encoding="utf-8") as f:
            json.dump({"path": self.path, "parts": parts}, f)
        if hang:
            time.sleep(30)
            return
        self.send_response(status)
        self.send_header("Content-Length", "2")
        self.end_headers()
        self.wfile.write(b"{}")

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
if len(rest) == 2:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(rest[0], rest[1])
    server.socket = context.wrap_socket(server.socket, server_side=True)
threading.Timer(120, lambda: server.shutdown()).start()
print("PORT %d" % server.server_address[1], flush=True)
server.serve_forever()
