#!/usr/bin/python3
"""A real SMTP submission server on 127.0.0.1 for the mail client tests (aiosmtpd).

Prints "READY <port>" once it accepts connections, writes every received message to
OUT_DIR/mail-N.json (envelope, decoded headers, body, raw text) and every login attempt to
OUT_DIR/auth.log, and stops when its standard input closes (so it dies with the test).
Runs only under /usr/bin/python3, where python3-aiosmtpd is installed.
"""

import argparse
import base64
import email
import email.policy
import email.utils
import json
import os
import re
import socket
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def write_atomically(path, text):
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def encoded_words_whole(raw_message):
    """True when every encoded-word of the Subject decodes alone (no character split across words)."""
    head = raw_message.split(b"\r\n\r\n", 1)[0].decode("ascii", errors="replace")
    match = re.search(r"^Subject:(.*(?:\r\n[ \t].*)*)", head, re.MULTILINE)
    words = re.findall(r"=\?UTF-8\?B\?([A-Za-z0-9+/=]*)\?=", match.group(1) if match else "")
    try:
        for word in words:
            base64.b64decode(word, validate=True).decode("utf-8")
    except ValueError:
        return False
    return True


class Recorder:
    def __init__(self, out_dir, user, password):
        self.out_dir = out_dir
        self.user = user.encode()
        self.password = password.encode()
        self.count = 0
        self.lock = threading.Lock()

    def authenticate(self, server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login == self.user
              and auth_data.password == self.password)
        login = auth_data.login.decode(errors="replace") if isinstance(auth_data, LoginPassword) else ""
        with self.lock, open(os.path.join(self.out_dir, "auth.log"), "a", encoding="utf-8") as f:
            f.write(f"{mechanism} {login} tls={session.ssl is not None} {'ok' if ok else 'refused'}\n")
        # handled=False: aiosmtpd itself answers 535 to a refused login.
        return AuthResult(success=ok, handled=False)

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content or envelope.content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": list(envelope.rcpt_tos),
            "tls": session.ssl is not None,
            "headers": [[name, str(value)] for name, value in message.items()],
            "subject": str(message["Subject"]),
            "subject_words_whole": encoded_words_whole(raw),
            "date": email.utils.parsedate_to_datetime(message["Date"]).timestamp() if message["Date"] else None,
            "body": message.get_content().replace("\r\n", "\n") if not message.is_multipart() else None,
            "raw": raw.decode("utf-8", errors="replace"),
        }
        with self.lock:
            self.count += 1
            path = os.path.join(self.out_dir, f"mail-{self.count}.json")
        write_atomically(path, json.dumps(record))
        return "250 Message accepted"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out-dir", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--mode", choices=["starttls", "plain"], default="starttls")
    args = parser.parse_args()

    recorder = Recorder(args.out_dir, args.user, args.password)
    options = dict(authenticator=recorder.authenticate, auth_required=True)
    if args.mode == "starttls":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
        options.update(tls_context=context, require_starttls=True, auth_require_tls=True)
    else:
        # Logins are accepted in the clear, so a client that sent one would show in auth.log.
        options.update(require_starttls=False, auth_require_tls=False)

    for attempt in range(20):
        controller = Controller(recorder, hostname="127.0.0.1", port=free_port(), **options)
        try:
            controller.start()
            break
        except (OSError, RuntimeError):
            if attempt == 19:
                raise
    print(f"READY {controller.port}", flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
