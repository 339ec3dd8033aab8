#!/usr/bin/env python3
"""A session manager that breaks off the handshake: it listens on the Unix socket named by its
first argument, relays each connection to the manager at the socket named by its second, and
closes both sides once the manager has said as many bytes as the third argument gives. It prints
"listening", then "cut" for each connection broken off."""
import socket
import sys
import threading

listen_path, target_path, limit = sys.argv[1], sys.argv[2], int(sys.argv[3])


def close(*sockets):
    for s in sockets:
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        s.close()


def client_to_manager(client, manager):
    try:
        while data := client.recv(4096):
            manager.sendall(data)
    except OSError:
        pass


def relay(client):
    manager = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    manager.connect(target_path)
    threading.Thread(target=client_to_manager, args=(client, manager), daemon=True).start()
    said = 0
    try:
        while said < limit and (data := manager.recv(limit - said)):
            client.sendall(data)
            said += len(data)
    except OSError:
        pass
    close(client, manager)
    print("cut", flush=True)


server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(listen_path)
server.listen(8)
print("listening", flush=True)
while True:
    connection, _ = server.accept()
    threading.Thread(target=relay, args=(connection,), daemon=True).start()
