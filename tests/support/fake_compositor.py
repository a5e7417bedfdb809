"""Stand-ins for a Wayland compositor, for the tests that start the desktop program.

A FakeCompositor speaks just enough of the Wayland wire protocol for a client's start: it
announces the globals it is given, answers every wl_display.sync with the callback's done event
and the release of its id (as libwayland's server does), keeps track of the ids the client gives
its objects and answers a reused one with a protocol error (as libwayland's server does), and
takes every other request without an answer. So a client gets as far as making its first surface,
and then waits for ever for the shell to configure it. What it does wrong is chosen per
connection: `manner(number)` for the first, second, ... connection gives one of

    "serve"              as above
    "silent"             reads, never answers
    "hang up"            closes the connection at once
    "garbage"            answers with bytes that are no Wayland messages
    "hang up at window"  serves until a surface is made, then closes the connection
    "error at window"    serves until a surface is made, then sends a protocol error

It serves a listening socket of its own (`listen`), or one end of a socket pair handed to a
client (`serve_socket`), each connection on a thread of its own until `close`.
"""

import array
import os
import socket
import struct
import threading

# A desktop compositor's globals that Qt's Wayland client looks at; weston announces them among
# others.
DESKTOP = [("wl_compositor", 4), ("wl_subcompositor", 1), ("wl_shm", 1), ("wl_seat", 5),
           ("wl_output", 3), ("xdg_wm_base", 3)]


def without(*names):
    return [g for g in DESKTOP if g[0] not in names]


def message(obj, opcode, payload=b""):
    return struct.pack("=II", obj, (8 + len(payload)) << 16 | opcode) + payload


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


class FakeCompositor:
    def __init__(self, globals_=DESKTOP, manner=lambda number: "serve"):
        self.globals = globals_
        self.manner = manner
        self.connections = 0
        self.surface_made = threading.Event()
        self.protocol_errors = []  # what a client did wrong, as found
        self._lock = threading.Lock()
        self._sockets = []
        self._threads = []
        self._listener = None

    def listen(self, path):
        self._listener = socket.socket(socket.AF_UNIX)
        self._listener.bind(str(path))
        self._listener.listen(16)
        self._start(self._accept)
        return self

    def serve_socket(self, connection):
        self._take(connection)
        return self

    def close(self):
        if self._listener is not None:
            self._listener.shutdown(socket.SHUT_RDWR)
            self._listener.close()
        with self._lock:
            for connection in self._sockets:
                try:
                    connection.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
        for thread in self._threads:
            thread.join(timeout=10)
        for connection in self._sockets:
            connection.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _start(self, target, *args):
        thread = threading.Thread(target=target, args=args, daemon=True)
        self._threads.append(thread)
        thread.start()

    def _accept(self):
        while True:
            try:
                connection, _ = self._listener.accept()
            except OSError:
                return  # closed at the end
            self._take(connection)

    def _take(self, connection):
        with self._lock:
            self.connections += 1
            number = self.connections
            self._sockets.append(connection)
        self._start(self._serve, connection, self.manner(number))

    def _serve(self, connection, manner):
        try:
            self._converse(connection, manner)
        except OSError:
            pass  # the client went away, or the stand-in is closed

    def _converse(self, connection, manner):
        if manner == "hang up":
            connection.shutdown(socket.SHUT_RDWR)
            return
        buffer = b""
        objects = {1: "wl_display"}  # live ids the client made, by their interface
        serial = 0
        while True:
            data, ancillary, _, _ = connection.recvmsg(65536, socket.CMSG_SPACE(28 * 4))
            for level, kind, fds in ancillary:  # wl_shm pools come with a file descriptor
                if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
                    for fd in array.array("i", fds[:len(fds) - len(fds) % 4]):
                        os.close(fd)
            if not data:
                return
            if manner == "silent":
                continue
            buffer += data
            answer = b"HTTP/1.1 400 Bad Request\r\n\r\n" if manner == "garbage" else b""
            while manner != "garbage" and len(buffer) >= 8:
                obj, size_opcode = struct.unpack_from("=II", buffer)
                size, opcode = size_opcode >> 16, size_opcode & 0xffff
                if size < 8 or len(buffer) < size:
                    break
                arguments, buffer = buffer[8:size], buffer[size:]
                interface = objects.get(obj)
                made = None  # (id, interface) of an object the request makes to keep
                if interface == "wl_display" and opcode == 0:  # sync: released at once
                    (callback,) = struct.unpack_from("=I", arguments)
                    if callback in objects:
                        return self._refuse(connection, answer, callback)
                    serial += 1
                    answer += (message(callback, 0, struct.pack("=I", serial))
                               + message(1, 1, struct.pack("=I", callback)))
                elif interface == "wl_display" and opcode == 1:  # get_registry
                    (registry,) = struct.unpack_from("=I", arguments)
                    made = (registry, "wl_registry")
                    for number, (name, version) in enumerate(self.globals, 1):
                        answer += message(registry, 0, struct.pack("=I", number) + string(name)
                                          + struct.pack("=I", version))
                elif interface == "wl_registry" and opcode == 0:  # bind
                    _, length = struct.unpack_from("=II", arguments)
                    name = arguments[8:8 + length - 1].decode()
                    _, bound = struct.unpack_from("=II", arguments, 8 + (length + 3) // 4 * 4)
                    made = (bound, name)
                    if name == "wl_shm":  # the two formats every compositor has
                        answer += message(bound, 0, struct.pack("=I", 0))
                        answer += message(bound, 0, struct.pack("=I", 1))
                elif interface == "wl_compositor" and opcode == 0:  # create_surface
                    self.surface_made.set()
                    if manner in ("hang up at window", "error at window"):
                        if manner == "error at window":
                            answer += message(1, 0, struct.pack("=II", obj, 0)
                                              + string("no windows here"))
                        connection.sendall(answer)
                        connection.shutdown(socket.SHUT_RDWR)
                        return
                if made is not None:
                    if made[0] in objects:
                        return self._refuse(connection, answer, made[0])
                    objects[made[0]] = made[1]
            if answer:
                connection.sendall(answer)

    def _refuse(self, connection, answer, reused):
        """A new object on an id in use: libwayland's server ends the client with an error."""
        self.protocol_errors.append(f"id {reused} is in use")
        answer += message(1, 0, struct.pack("=II", 1, 0) + string(f"invalid id {reused}"))
        connection.sendall(answer)
        connection.shutdown(socket.SHUT_RDWR)
