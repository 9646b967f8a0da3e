"""The rigs of the rig tests: Debian's rigctld with Hamlib's dummy rig on a free port of
127.0.0.1 (retuned with rigctl through Hamlib's network model, paused, stopped and started
again on its port), and a fake rigctld of the test's own that answers garbage or late."""

import shutil
import signal
import socket
import subprocess
import threading
import time


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def have_hamlib():
    return shutil.which("rigctld") is not None and shutil.which("rigctl") is not None


def wait_until(predicate, seconds, what):
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


def accepting(port):
    try:
        socket.create_connection(("127.0.0.1", port), timeout=0.2).close()
        return True
    except OSError:
        return False


class Rigctld:
    """rigctld -m 1 (the dummy rig, which starts on 145 MHz) on its own port."""

    def __init__(self):
        self.port = free_port()
        self.process = None
        self.start()

    @property
    def address(self):
        return f"127.0.0.1:{self.port}"

    def start(self):
        self.process = subprocess.Popen(
            ["rigctld", "-m", "1", "-T", "127.0.0.1", "-t", str(self.port)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: accepting(self.port), 10, "rigctld to listen")

    def tune(self, hz):
        subprocess.run(["rigctl", "-m", "2", "-r", self.address, "F", str(hz)], check=True,
                       timeout=10, stdout=subprocess.DEVNULL)

    def pause(self):
        self.process.send_signal(signal.SIGSTOP)

    def resume(self):
        self.process.send_signal(signal.SIGCONT)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGCONT)
            self.process.terminate()
            self.process.wait(timeout=10)
        self.process = None


class FakeRig:
    """A rigctld of the test's own: each line it receives is answered with `answer` after
    `delay` seconds."""

    def __init__(self, answer=b"14074000\n", delay=0.0):
        self.answer = answer
        self.delay = delay
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(8)
        self.port = self.listener.getsockname()[1]
        self.address = f"127.0.0.1:{self.port}"
        self.stopping = threading.Event()
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        self.listener.settimeout(0.1)
        while not self.stopping.is_set():
            try:
                client, _ = self.listener.accept()
            except socket.timeout:
                continue
            except OSError:
                return
            threading.Thread(target=self._serve, args=(client,), daemon=True).start()

    def _serve(self, client):
        client.settimeout(0.1)
        with client:
            while not self.stopping.is_set():
                try:
                    data = client.recv(64)
                except socket.timeout:
                    continue
                except OSError:
                    return
                if not data:
                    return
                for _ in range(data.count(b"\n")):
                    if self.stopping.wait(self.delay):
                        return
                    try:
                        client.sendall(self.answer)
                    except OSError:
                        return

    def close(self):
        self.stopping.set()
        self.listener.close()
