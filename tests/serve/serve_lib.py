"""A wavco serve of its own for a test: started on 127.0.0.1 and a free port, on a copy of the
shipped data in a temporary folder, stopped by SIGTERM at the end; and a data file replaced
under it as a careful writer does."""

import http.client
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time


def copy_data(data):
    folder = tempfile.mkdtemp(prefix="wavco-serve-")
    for name in os.listdir(data):
        if name.endswith((".DAT", ".CFG")):
            shutil.copy(os.path.join(data, name), folder)
    return folder


def replace_file(path, data):
    """Writes the bytes beside the file, then renames them over it: the server sees the old
    file or the whole new one."""
    with open(path + ".new", "wb") as new:
        new.write(data)
    os.replace(path + ".new", path)


class Server:
    def __init__(self, wavco, folder, *arguments, log=None):
        self.log_path = log or os.path.join(folder, "serve.log")
        self.process = subprocess.Popen(
            [wavco, "serve", "--listen", "127.0.0.1:0", "--data", folder, "--log", self.log_path,
             *arguments],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        prefix = "wavco serve: the dashboard is at http://"
        if not line.startswith(prefix):
            self.process.kill()
            raise RuntimeError("no dashboard line: " + line + self.process.stderr.read())
        self.host, port = line[len(prefix):].strip().rstrip("/").rsplit(":", 1)
        self.port = int(port)

    def connection(self, timeout=10, source=None):
        """An HTTP connection, from the loopback address `source` when one is named (the server
        limits the connections of each address)."""
        return http.client.HTTPConnection(self.host, self.port, timeout=timeout,
                                          source_address=(source, 0) if source else None)

    def socket(self, source, timeout=5, receive_buffer=None):
        """A TCP connection from the loopback address `source`, for bytes of the test's own;
        `receive_buffer` makes a reader that takes its answer slowly."""
        sock = socket.socket()
        try:
            if receive_buffer:
                sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
            sock.bind((source, 0))
            sock.settimeout(timeout)
            sock.connect((self.host, self.port))
        except OSError:
            sock.close()
            raise
        return sock

    def get(self, target, method="GET", headers=None):
        """(status, headers as a dict of lower-case names, body bytes) on a new connection."""
        connection = self.connection()
        try:
            connection.request(method, target, headers=headers or {})
            response = connection.getresponse()
            body = response.read()
            return response.status, {k.lower(): v for k, v in response.getheaders()}, body
        finally:
            connection.close()

    def raw(self, data, timeout=5, until_closed=False):
        """The bytes a connection sends back for raw request bytes: until the first answer is
        whole, or (until_closed) until the server closes the connection."""
        with socket.create_connection((self.host, self.port), timeout=timeout) as sock:
            sock.sendall(data)
            chunks = []
            try:
                while True:
                    chunk = sock.recv(65536)
                    if not chunk:
                        break
                    chunks.append(chunk)
                    if (not until_closed and b"\r\n\r\n" in b"".join(chunks)
                            and self._complete(b"".join(chunks))):
                        break
            except (socket.timeout, ConnectionResetError):
                pass
            return b"".join(chunks)

    @staticmethod
    def _complete(reply):
        head, _, body = reply.partition(b"\r\n\r\n")
        for line in head.split(b"\r\n"):
            if line.lower().startswith(b"content-length:"):
                return len(body) >= int(line.split(b":")[1])
        return False

    def peak_rss_kib(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def stop(self):
        """SIGTERM; (exit status, seconds to exit)."""
        start = time.monotonic()
        self.process.send_signal(signal.SIGTERM)
        try:
            status = self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            status = self.process.wait()
        self.process.stdout.close()
        self.process.stderr.close()
        return status, time.monotonic() - start
