#!/usr/bin/env python3
"""A session manager that takes connections and never says a word: it listens on the Unix
socket named by its argument, prints "accepted" for each connection, and keeps them open."""
import socket
import sys

server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen(8)
print("listening", flush=True)
held = []
while True:
    connection, _ = server.accept()
    held.append(connection)
    print("accepted", flush=True)
