// The station's line from /api/status.
"use strict";
fetch("/api/status")
  .then((response) => response.json())
  .then((status) => {
    const station = status.station;
    if (station) {
      document.getElementById("station").textContent =
        station.call + "  " + station.name + "  " + station.locator;
    }
  });
