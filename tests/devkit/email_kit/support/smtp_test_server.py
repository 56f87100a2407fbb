"""A loopback SMTP server for the mail client tests.

Prints "READY" once it listens, then one JSON line per event: every AUTH
attempt and every delivered mail (envelope and raw content in base64).
"""

import argparse
import base64
import json
import ssl
import sys
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


def emit(event):
    sys.stdout.write(json.dumps(event) + "\n")
    sys.stdout.flush()


class Recorder:
    async def handle_DATA(self, server, session, envelope):
        emit({
            "event": "mail",
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "tls": server.transport.get_extra_info("ssl_object") is not None,
            "content": base64.b64encode(envelope.original_content or b"").decode(),
        })
        return "250 OK"


def main():
    # aiosmtpd warns about its own deprecated attributes on every login.
    warnings.simplefilter("ignore")
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--mode", choices=["starttls", "smtps", "plain"], default="starttls")
    parser.add_argument("--user", default="mailer")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--exclude-plain", action="store_true")
    args = parser.parse_args()

    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)

    def authenticator(server, session, envelope, mechanism, auth_data):
        login = auth_data.login.decode("utf-8", "replace")
        password = auth_data.password.decode("utf-8", "replace")
        ok = login == args.user and password == args.password
        emit({"event": "auth", "mechanism": mechanism, "login": login,
              "tls": server.transport.get_extra_info("ssl_object") is not None, "ok": ok})
        return AuthResult(success=ok, handled=False)

    smtp_kwargs = {
        "authenticator": authenticator,
        "auth_require_tls": args.mode == "starttls",
    }
    if args.exclude_plain:
        smtp_kwargs["auth_exclude_mechanism"] = ["PLAIN"]
    controller_kwargs = {}
    if args.mode == "starttls":
        smtp_kwargs["tls_context"] = context
        smtp_kwargs["require_starttls"] = True
    elif args.mode == "smtps":
        controller_kwargs["ssl_context"] = context
    controller = Controller(Recorder(), hostname="127.0.0.1", port=args.port,
                            **controller_kwargs, **smtp_kwargs)
    controller.start()
    emit({"event": "ready"})
    try:
        for _ in sys.stdin:
            pass
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
