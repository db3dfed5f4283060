"""Loopback SMTP server with STARTTLS and login for the mail tests.

usage: smtp_server.py CERT KEY OUT_JSON USER PASSWORD
Prints "PORT <n>" once it listens on 127.0.0.1; writes each message received to OUT_JSON
(envelope, decoded subject and body) and quits after 20 s at the latest.
"""
import email
import email.policy
import json
import socket
import ssl
import sys
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

cert, key, out, user, password = sys.argv[1:6]


class Handler:
    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "from": str(message["From"]),
            "to": str(message["To"]),
            "subject": str(message["Subject"]),
            "body": message.get_content(),
            "tls": session.ssl is not None,
        }
        with open(out, "w", encoding="utf-8") as f:
            json.dump(record, f)
        return "250 OK"


def authenticate(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login.decode() == user and auth_data.password.decode() == password
    return AuthResult(success=ok)


context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
context.load_cert_chain(cert, key)

probe = socket.socket()
probe.bind(("127.0.0.1", 0))
port = probe.getsockname()[1]
probe.close()

controller = Controller(Handler(), hostname="127.0.0.1", port=port, tls_context=context, require_starttls=True,
                        authenticator=authenticate, auth_require_tls=True)
controller.start()
print("PORT", port, flush=True)
deadline = time.time() + 20
try:
    while time.time() < deadline:
        time.sleep(0.05)
finally:
    controller.stop()
