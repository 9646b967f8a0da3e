"""What the load tests of wavco serve share: a client that asks charts all along and times
them, and the look at whether the server has closed a connection."""

import json
import threading
import time


def closed_by_server(sock):
    """Whether the server has closed the connection (or reset it), without waiting."""
    sock.setblocking(False)
    try:
        return sock.recv(1) == b""
    except BlockingIOError:
        return False
    except OSError:
        return True
    finally:
        sock.setblocking(True)


class ChartAsker(threading.Thread):
    """Asks the charts target(0), target(1)... until told to stop or `limit` are asked, on a
    connection it opens again every `reconnect_every` charts (each on a new one: 1; never: None)
    and after a failure. Each answer must come within the client's timeout, a 200 as JSON; it
    keeps each answer's status and seconds, and each failure."""

    def __init__(self, server, stop, target, timeout=10, source=None, reconnect_every=None,
                 pause=0, limit=None):
        super().__init__(daemon=True)
        self.server, self.stop, self.target = server, stop, target
        self.timeout, self.source, self.reconnect_every = timeout, source, reconnect_every
        self.pause, self.limit = pause, limit
        self.answers, self.errors = [], []  # (status, seconds); the exceptions raised

    @property
    def statuses(self):
        return [status for status, _ in self.answers]

    @property
    def latencies(self):
        """The seconds of each chart answered."""
        return [seconds for status, seconds in self.answers if status == 200]

    def run(self):
        connection = None
        i = 0
        while not self.stop.is_set() and (self.limit is None or i < self.limit):
            if connection is None or (self.reconnect_every and i % self.reconnect_every == 0):
                if connection is not None:
                    connection.close()
                connection = self.server.connection(timeout=self.timeout, source=self.source)
            start = time.perf_counter()
            try:
                connection.request("GET", self.target(i))
                response = connection.getresponse()
                body = response.read()
                elapsed = time.perf_counter() - start
                if response.status == 200:
                    json.loads(body)
                self.answers.append((response.status, elapsed))
            except Exception as error:  # noqa: BLE001 - every failure is a finding
                self.errors.append(error)
                connection.close()
                connection = None
            i += 1
            if self.pause:
                time.sleep(self.pause)
        if connection is not None:
            connection.close()
