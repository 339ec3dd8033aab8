"""The makers' site for the update check's end-to-end tests: HTTPS on 127.0.0.1:443 in the
program's own network namespace, where vantrel.example names this address. Every GET is answered
with a version file far larger than the check takes, which is still coming when the check gives
it up: 2 MiB at once, then 4 KiB every 20 ms for as long as the connection lasts (64 MiB would
take minutes).

update_site.py CERT KEY READY LOG: READY is made once the site listens; LOG gets a line per GET
and the bytes sent. The site ends when the process that started it (the program) ends."""
import os
import socket
import ssl
import sys
import threading
import time

cert, key, ready, log = sys.argv[1:5]
parent = os.getppid()
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", 443))
listener.listen()
listener.settimeout(0.5)
open(ready, "w").close()


def note(line):
    with open(log, "a") as out:
        out.write(line + "\n")


def answer(raw):
    sent = 0
    try:
        connection = context.wrap_socket(raw, server_side=True)
        request = b""
        while b"\r\n\r\n" not in request:
            chunk = connection.recv(4096)
            if not chunk:
                return
            request += chunk
        note("GET " + request.split(b" ")[1].decode("latin-1"))
        body = 64 * 1024 * 1024
        connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: %d\r\n\r\n" % body)
        connection.sendall(b"x" * (2 * 1024 * 1024))
        sent = 2 * 1024 * 1024
        while sent < body and os.getppid() == parent:
            connection.sendall(b"x" * 4096)
            sent += 4096
            time.sleep(0.02)
    except (OSError, ssl.SSLError) as error:
        note("ended: %s" % error.__class__.__name__)
    finally:
        note("sent %d" % sent)
        raw.close()


while os.getppid() == parent:
    try:
        raw, _ = listener.accept()
    except socket.timeout:
        continue
    threading.Thread(target=answer, args=(raw,), daemon=True).start()
